#pragma once
// The settings panel's ghost choice, stored through game::GhostSettings: no ghost, the ghost
// of the player's own best run, or the world best's (offered only while a board is set). One
// button shows at a time, naming the choice; a press moves on to the next (off, my best, world
// best, off).

#include "platform/core/engine.h"
#include "shared/GhostSettings.h"

class GhostSetting : public sb::Behaviour {
    SB_COMPONENT(GhostSetting)
public:
    sb::ObjectRef offButton;    // shows while no ghost rides
    sb::ObjectRef mineButton;   // while the player's own best run's does
    sb::ObjectRef worldButton;  // while the world best's does

    void onEnable() override;
    void Next();

    static void describe(sb::Describe<GhostSetting>& d);

private:
    // The choice as it applies: the world best's needs a board.
    game::GhostChoice shownChoice();
    void showChoice(game::GhostChoice choice);
};
