/*
 * Shows the stored ghost choice as one of three buttons and steps it on at each press. Enabling
 * only reads the preference; a press writes the new choice and then redraws from it.
 */
#include "frontend/GhostSetting.h"

#include "frontend/AudioManagerMM.h"
#include "platform/appservices/app_settings.h"
#include "shared/Showing.h"

using game::GhostChoice;
using game::show;

GhostChoice GhostSetting::shownChoice() {
    GhostChoice choice = game::GhostSettings::choice(world().prefs());
    // Kept as chosen: the world best's comes back with the board.
    if (choice == GhostChoice::WorldBest && sb::settingsOf(world()).boardAddress.empty()) return GhostChoice::MyBest;
    return choice;
}

void GhostSetting::showChoice(GhostChoice choice) {
    show(offButton, choice == GhostChoice::Off);
    show(mineButton, choice == GhostChoice::MyBest);
    show(worldButton, choice == GhostChoice::WorldBest);
}

void GhostSetting::onEnable() { showChoice(shownChoice()); }

// Steps from the choice on show, not from the stored one. With WorldBest stored and no board set,
// the panel shows MyBest, so a press stores Off. With a board, MyBest leads to WorldBest instead.
void GhostSetting::Next() {
    AudioManagerMM::PlayClickSound();
    bool board = !sb::settingsOf(world()).boardAddress.empty();
    GhostChoice next = GhostChoice::Off;
    switch (shownChoice()) {
        case GhostChoice::Off:
            next = GhostChoice::MyBest;
            break;
        case GhostChoice::MyBest:
            next = board ? GhostChoice::WorldBest : GhostChoice::Off;
            break;
        case GhostChoice::WorldBest:
            next = GhostChoice::Off;
            break;
    }
    game::GhostSettings::setChoice(world().prefs(), next);
    showChoice(next);
}

void GhostSetting::describe(sb::Describe<GhostSetting>& d) {
    d.field("offButton", &GhostSetting::offButton)
        .field("mineButton", &GhostSetting::mineButton)
        .field("worldButton", &GhostSetting::worldButton);
    d.op("Next", &GhostSetting::Next);
}
