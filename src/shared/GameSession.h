#pragma once
// The game session: what the game's rules keep for as long as the game runs, whatever scenes
// come and go: the level flags (GameplayController's), the remote ad switches (FirebaseInit's),
// the place in the loading tips (LoadingTips'), and the slots of the behaviours of which one
// copy serves at a time (the registries' `instance`). The world keeps one, as a service its
// start-up provides (a world that was given none makes a fresh one the first time it is
// asked). A new game is a new world with a new session: nothing here is ever reset, so two
// games in one process keep apart.
//
// Game code reaches these values through the behaviours whose rules name them
// (GameplayController::gameWin(), FirebaseInit::adShow_pause(), AudioManagerGP::instance()),
// each an accessor of the world given or of the world running now.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/sole_instance.h"
#include "platform/core/world.h"

namespace game {

struct GameSession {
    // GameplayController's
    bool gameWin = false;
    bool gameover = false;
    bool gamestarted = false;
    bool gameEnd = false;
    int chance = 0;  // falls in this level
    bool fromGamePlay = false;
    bool restartAtOnce = false;
    // LoadingTips'
    int tipsShown = 0;
    // FirebaseInit's
    bool adShow_openApp = true;
    bool adShow_backToMM = true;
    bool adShow_banner = true;
    bool adShow_exit = true;
    bool adShow_pause = true;
    bool adShow_levelComplete = true;
    bool adShow_levelFail = true;
    bool adShow_levelSelection = true;
    bool adShow_loadingScreen = true;
    bool adShow_modeSelection = true;
    bool adShow_mrecBanner = true;
    bool adShow_vehicleSelection = true;
    bool adShow_rewardedVideo = true;

    sb::SoleInstanceSlots soleInstances;

    // The world's session.
    static GameSession& of(sb::World& world);

    // The values above (not the slots) by the names scripts use ("GameplayController.gameWin"),
    // as numbers: what a recording that joined a running game keeps of it.
    struct NamedValue {
        std::string name;
        std::int64_t value = 0;
        friend bool operator==(const NamedValue&, const NamedValue&) = default;
    };
    std::vector<NamedValue> namedValues() const;
    // Sets the values named; one the list leaves out keeps its fresh value. Returns empty, or
    // the name this session does not have (and sets nothing).
    std::string setNamedValues(const std::vector<NamedValue>& values);
};

// The slot of a behaviour of which one copy serves at a time, kept by the world's session.
template <class T>
sb::Ref<T>& soleInstanceSlot(sb::World& world) {
    return GameSession::of(world).soleInstances.slot<T>();
}

}  // namespace game
