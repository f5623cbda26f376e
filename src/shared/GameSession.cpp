/*
 * Finds or creates a world's session and turns its values into a named list and back. Both
 * directions walk the same table of names and fields, so what namedValues() gives can be handed to
 * setNamedValues() on another session.
 */
#include "shared/GameSession.h"

#include <memory>

namespace game {

namespace {

// Every value of the session, by name, as a number.
template <class S, class F>
void forEachValue(S& s, F&& each) {
    // A field added to the session is neither listed nor set until it has a row here, and changing
    // a name makes lists saved under the old one be refused.
    each("GameplayController.gameWin", s.gameWin);
    each("GameplayController.gameover", s.gameover);
    each("GameplayController.gamestarted", s.gamestarted);
    each("GameplayController.gameEnd", s.gameEnd);
    each("GameplayController.chance", s.chance);
    each("GameplayController.fromGamePlay", s.fromGamePlay);
    each("GameplayController.restartAtOnce", s.restartAtOnce);
    each("LoadingTips.shown", s.tipsShown);
    each("FirebaseInit.adShow_openApp", s.adShow_openApp);
    each("FirebaseInit.adShow_backToMM", s.adShow_backToMM);
    each("FirebaseInit.adShow_banner", s.adShow_banner);
    each("FirebaseInit.adShow_exit", s.adShow_exit);
    each("FirebaseInit.adShow_pause", s.adShow_pause);
    each("FirebaseInit.adShow_levelComplete", s.adShow_levelComplete);
    each("FirebaseInit.adShow_levelFail", s.adShow_levelFail);
    each("FirebaseInit.adShow_levelSelection", s.adShow_levelSelection);
    each("FirebaseInit.adShow_loadingScreen", s.adShow_loadingScreen);
    each("FirebaseInit.adShow_modeSelection", s.adShow_modeSelection);
    each("FirebaseInit.adShow_mrecBanner", s.adShow_mrecBanner);
    each("FirebaseInit.adShow_vehicleSelection", s.adShow_vehicleSelection);
    each("FirebaseInit.adShow_rewardedVideo", s.adShow_rewardedVideo);
}

}  // namespace

GameSession& GameSession::of(sb::World& world) {
    if (auto* s = world.service<GameSession>()) return *s;
    auto fresh = std::make_shared<GameSession>();
    world.provide(fresh);
    return *fresh;
}

std::vector<GameSession::NamedValue> GameSession::namedValues() const {
    std::vector<NamedValue> out;
    // Flags become 0 or 1 and counts keep their number, in the table's order.
    forEachValue(*this, [&](const char* name, const auto& v) { out.push_back({name, std::int64_t(v)}); });
    return out;
}

std::string GameSession::setNamedValues(const std::vector<NamedValue>& values) {
    // All names are checked before the first value is written; with a single pass, an unknown name
    // late in the list would leave the session half changed.
    for (const NamedValue& given : values) {
        bool known = false;
        forEachValue(*this, [&](const char* name, const auto&) { known = known || given.name == name; });
        if (!known) return given.name;
    }
    for (const NamedValue& given : values)
        forEachValue(*this, [&](const char* name, auto& v) {
            // The cast is to the field's own type, so a flag given 2 is stored as true and listed
            // again as 1. When a name is given twice, the later value stays.
            if (given.name == name) v = static_cast<std::remove_reference_t<decltype(v)>>(given.value);
        });
    return {};
}

}  // namespace game
