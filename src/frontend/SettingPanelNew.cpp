#include "frontend/SettingPanelNew.h"

#include "frontend/AudioManagerMM.h"
#include "frontend/FrontEndWidgets.h"
#include "services/SideBannerAds.h"

using frontend::setShown;

namespace {

// The registry's switch, skipped with an info line when the scene carries none.
void switchRegistry(void (AudioManagerMM::*operation)()) {
    if (AudioManagerMM* registry = AudioManagerMM::Instance()) (registry->*operation)();
    else sb::Log::info("No main-menu sound registry in this scene; the switch is stored only");
}

}  // namespace

void SettingPanelNew::onEnable() {
    sb::PreferenceStore& prefs = world().prefs();
    bool soundIsOff = prefs.getInt("SoundVal") == 1;
    setShown(soundOff, !soundIsOff);
    setShown(soundOn, soundIsOff);
    bool musicIsOff = prefs.getInt("MusicVal") == 1;
    setShown(musicOff, !musicIsOff);
    setShown(musicOn, musicIsOff);
}

void SettingPanelNew::SoundOn() {
    AudioManagerMM::PlayClickSound();
    world().prefs().setInt("SoundVal", 0);
    setShown(soundOff, true);
    setShown(soundOn, false);
    switchRegistry(&AudioManagerMM::SoundOn);
}

void SettingPanelNew::SoundOff() {
    AudioManagerMM::PlayClickSound();
    world().prefs().setInt("SoundVal", 1);
    setShown(soundOff, false);
    setShown(soundOn, true);
    switchRegistry(&AudioManagerMM::SoundOff);
}

void SettingPanelNew::MusicOn() {
    AudioManagerMM::PlayClickSound();
    world().prefs().setInt("MusicVal", 0);
    setShown(musicOff, true);
    setShown(musicOn, false);
    switchRegistry(&AudioManagerMM::MusicOn);
}

void SettingPanelNew::MusicOff() {
    AudioManagerMM::PlayClickSound();
    world().prefs().setInt("MusicVal", 1);
    setShown(musicOff, false);
    setShown(musicOn, true);
    switchRegistry(&AudioManagerMM::MusicOff);
}

void SettingPanelNew::OK() {
    AudioManagerMM::PlayClickSound();
    setShown(SettingPanel, false);
    SideBannerAds::HideOnInstance();
}

void SettingPanelNew::describe(sb::Describe<SettingPanelNew>& d) {
    d.field("soundOn", &SettingPanelNew::soundOn)
        .field("soundOff", &SettingPanelNew::soundOff)
        .field("musicOn", &SettingPanelNew::musicOn)
        .field("musicOff", &SettingPanelNew::musicOff)
        .field("SettingPanel", &SettingPanelNew::SettingPanel);
    d.op("SoundOn", &SettingPanelNew::SoundOn)
        .op("SoundOff", &SettingPanelNew::SoundOff)
        .op("MusicOn", &SettingPanelNew::MusicOn)
        .op("MusicOff", &SettingPanelNew::MusicOff)
        .op("OK", &SettingPanelNew::OK);
}
