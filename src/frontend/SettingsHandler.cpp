/*
 * Splits a settings change in two: the toggles flip an index, redraw its indicators and store the
 * value, while StartSetting reads the stored values back and starts or stops the two sound
 * sources. SaveButton runs StartSetting, restores normal time and releases the ridden bike;
 * CancelBtn closes the panel without these steps. The indices and the store are separate state,
 * linked here by the toggles' writes.
 */
#include "frontend/SettingsHandler.h"

#include "level/GameplayController.h"
#include "platform/physics/physics.h"
#include "services/SideBannerAds.h"
#include "shared/Showing.h"

using game::show;

namespace {

// 0 and 1 flip; any other value is left as it is.
void flip(int& index) {
    // The else is needed: with two plain ifs a 1 would become 0 and at once 1 again.
    if (index == 1)
        index = 0;
    else if (index == 0)
        index = 1;
}

// The indicator pair of one switch for its value: on shows `offLook`, off shows `onLook`.
void showIndicators(int value, const sb::ObjectRef& onLook, const sb::ObjectRef& offLook) {
    // Without this return a value such as 2 would fail both tests below and hide both looks.
    if (value != 0 && value != 1) return;
    show(onLook, value == 1);
    show(offLook, value == 0);
}

}  // namespace

void SettingsHandler::SoundBtn() {
    flip(soundindex);
    showIndicators(soundindex, soundOn, soundOff);
    // From 0, a press gives 1: soundOn shows and 1 is stored, but the sound source is not touched
    // until StartSetting runs.
    world().prefs().setInt("sound", soundindex);
}

void SettingsHandler::MusicBtn() {
    flip(musicindex);
    showIndicators(musicindex, musicOn, musicOff);
    world().prefs().setInt("music", musicindex);
}

void SettingsHandler::StartSetting() {
    sb::PreferenceStore& prefs = world().prefs();
    // A missing key reads as 0, so sound is on until the player turns it off. Testing 0 and 1
    // separately leaves any other stored value without effect.
    if (prefs.getInt("sound", 0) == 0) {
        if (soundaud) soundaud->play();
        show(soundOn, false);
        show(soundOff, true);
    }
    if (prefs.getInt("music", 0) == 0) {
        if (musicaud) musicaud->play();
        show(musicOn, false);
        show(musicOff, true);
    }
    if (prefs.getInt("sound", 0) == 1) {
        if (soundaud) soundaud->stop();
        show(soundOn, true);
        show(soundOff, false);
    }
    if (prefs.getInt("music", 0) == 1) {
        if (musicaud) musicaud->stop();
        show(musicOn, true);
        show(musicOff, false);
    }
}

void SettingsHandler::SaveButton() {
    world().setTimeScale(1);
    StartSetting();
    show(SettingPanel, false);
    ReleaseSelectedBike();
    SideBannerAds::HideOnInstance();
}

// Undoes the pause button's freeze of the bike being ridden.
void SettingsHandler::ReleaseSelectedBike() {
    GameplayController* controller = GameplayController::instance().get();
    if (!controller) {
        sb::Log::info("No level controller in this scene; no bike to release");
        return;
    }
    sb::SceneObject* bike = controller->currentBike();
    if (!bike) return;  // the controller has said what is missing
    // A kinematic body does not respond to forces or gravity, so the bike would stay frozen even
    // with time running again.
    if (auto* body = bike->findComponent<sb::PhysicsBody>())
        body->setKinematic(false);
    else
        sb::Log::info("The selected bike '" + bike->name() + "' has no physics body to release");
}

void SettingsHandler::CancelBtn() {
    // A toggle pressed earlier stays stored, but StartSetting is not called, so the sound sources
    // do not change here.
    show(SettingPanel, false);
    SideBannerAds::HideOnInstance();
}

void SettingsHandler::describe(sb::Describe<SettingsHandler>& d) {
    d.field("soundOn", &SettingsHandler::soundOn)
        .field("soundOff", &SettingsHandler::soundOff)
        .field("musicOn", &SettingsHandler::musicOn)
        .field("musicOff", &SettingsHandler::musicOff)
        .field("soundaud", &SettingsHandler::soundaud)
        .field("musicaud", &SettingsHandler::musicaud)
        .field("soundindex", &SettingsHandler::soundindex)
        .field("musicindex", &SettingsHandler::musicindex)
        .field("SettingPanel", &SettingsHandler::SettingPanel);
    d.op("SoundBtn", &SettingsHandler::SoundBtn)
        .op("MusicBtn", &SettingsHandler::MusicBtn)
        .op("StartSetting", &SettingsHandler::StartSetting)
        .op("SaveButton", &SettingsHandler::SaveButton)
        .op("CancelBtn", &SettingsHandler::CancelBtn);
}
