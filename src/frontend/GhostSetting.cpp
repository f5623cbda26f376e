#include "frontend/GhostSetting.h"

#include "frontend/AudioManagerMM.h"
#include "shared/GhostSettings.h"
#include "shared/Showing.h"

using game::show;

void GhostSetting::onEnable() {
    bool shown = game::GhostSettings::shown(world().prefs());
    show(ghostOff, shown);
    show(ghostOn, !shown);
}

void GhostSetting::set(bool shown) {
    AudioManagerMM::PlayClickSound();
    game::GhostSettings::setShown(world().prefs(), shown);
    show(ghostOff, shown);
    show(ghostOn, !shown);
}

void GhostSetting::GhostOn() { set(true); }
void GhostSetting::GhostOff() { set(false); }

void GhostSetting::describe(sb::Describe<GhostSetting>& d) {
    d.field("ghostOn", &GhostSetting::ghostOn).field("ghostOff", &GhostSetting::ghostOff);
    d.op("GhostOn", &GhostSetting::GhostOn).op("GhostOff", &GhostSetting::GhostOff);
}
