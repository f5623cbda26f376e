#pragma once
// The loading screen's riding tips: each time the screen is shown, its text shows the next tip
// of the list, round and round, so a player sees them all over a few rides. The place in the
// list lasts the game (its session keeps it), whatever scenes come and go.

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "shared/GameSession.h"

class LoadingTips : public sb::Behaviour {
    SB_COMPONENT(LoadingTips)
public:
    std::vector<std::string> tips;
    sb::Ref<sb::Text> tipText;

    // How many tips the game has shown (its session keeps the count across scene loads).
    static int& shown(sb::World& w = sb::World::current()) { return game::GameSession::of(w).tipsShown; }

    void onEnable() override;

    static void describe(sb::Describe<LoadingTips>& d);
};
