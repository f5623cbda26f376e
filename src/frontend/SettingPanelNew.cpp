/*
 * Keeps three things in step for sound and for music: the stored off flag, the visible button of
 * each pair and the scene's sound registry. onEnable reads the flags to pick the buttons; the four
 * switch methods then write a flag, swap its pair and pass the change to the registry. OK has
 * nothing left to save, so it just closes the panel and hides the banner.
 */
#include "frontend/SettingPanelNew.h"

#include "frontend/AudioManagerMM.h"
#include "services/SideBannerAds.h"
#include "shared/Showing.h"
#include "shared/SoundSettings.h"

using game::show;

namespace {

// The registry's switch, skipped with an info line when the scene carries none.
void switchRegistry(void (AudioManagerMM::*operation)()) {
    // The pointer to member lets the four switch methods share one null check.
    if (AudioManagerMM* registry = AudioManagerMM::Instance())
        (registry->*operation)();
    else
        sb::Log::info("No main-menu sound registry in this scene; the switch is stored only");
}

}  // namespace

void SettingPanelNew::onEnable() {
    sb::PreferenceStore& prefs = world().prefs();
    bool soundIsOff = game::SoundSettings::soundOff(prefs);
    // The flag is inverted for this button: a stored 1 makes soundIsOff true, which hides soundOff
    // and shows soundOn.
    show(soundOff, !soundIsOff);
    show(soundOn, soundIsOff);
    bool musicIsOff = game::SoundSettings::musicOff(prefs);
    show(musicOff, !musicIsOff);
    show(musicOn, musicIsOff);
}

void SettingPanelNew::SoundOn() {
    AudioManagerMM::PlayClickSound();
    game::SoundSettings::setSoundOff(world().prefs(), false);
    // The pair is swapped by hand because onEnable, which reads the flag, does not run again while
    // the panel stays open.
    show(soundOff, true);
    show(soundOn, false);
    switchRegistry(&AudioManagerMM::SoundOn);
}

void SettingPanelNew::SoundOff() {
    AudioManagerMM::PlayClickSound();
    // The click is requested before the flag and the registry change, so the press that turns
    // sound off is still made with sound on.
    game::SoundSettings::setSoundOff(world().prefs(), true);
    show(soundOff, false);
    show(soundOn, true);
    switchRegistry(&AudioManagerMM::SoundOff);
}

void SettingPanelNew::MusicOn() {
    AudioManagerMM::PlayClickSound();
    game::SoundSettings::setMusicOff(world().prefs(), false);
    show(musicOff, true);
    show(musicOn, false);
    switchRegistry(&AudioManagerMM::MusicOn);
}

void SettingPanelNew::MusicOff() {
    AudioManagerMM::PlayClickSound();
    game::SoundSettings::setMusicOff(world().prefs(), true);
    show(musicOff, false);
    show(musicOn, true);
    switchRegistry(&AudioManagerMM::MusicOff);
}

void SettingPanelNew::OK() {
    AudioManagerMM::PlayClickSound();
    show(SettingPanel, false);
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
