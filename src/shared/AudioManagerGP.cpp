/*
 * Registers the scene's audio manager and sets its sources' volumes from the stored preferences.
 * Waking claims the slot that Instance() searches, and starting applies the two off switches; a
 * preference changed later reaches these volumes when applyVolumeSettings() runs again.
 */
#include "shared/AudioManagerGP.h"

#include "shared/SoundSettings.h"

namespace {
void setVolume(const sb::Ref<sb::SoundSource>& source, float volume) {
    // A reference that leads to no source is skipped, so one missing sound does not stop the
    // others from being set.
    if (sb::SoundSource* s = source.get()) s->volume = volume;
}
}  // namespace

AudioManagerGP* AudioManagerGP::Instance() { return sb::findSoleInstance(instance()); }

void AudioManagerGP::onWake() { sb::claimSoleInstance(instance(), *this); }

void AudioManagerGP::onStart() { applyVolumeSettings(); }

void AudioManagerGP::applyVolumeSettings() {
    const bool soundOff = game::SoundSettings::soundOff(world().prefs());
    const bool musicOff = game::SoundSettings::musicOff(world().prefs());
    setVolume(clickSound, soundOff ? 0.0f : 1.0f);
    setVolume(checkPointSound, soundOff ? 0.0f : 1.0f);
    // Music comes back at half volume, not at 1 like the other sources here.
    setVolume(gamePlaySound, musicOff ? 0.0f : 0.5f);
    setVolume(levelComplete, musicOff ? 0.0f : 1.0f);
    setVolume(levelFail, musicOff ? 0.0f : 1.0f);
}

void AudioManagerGP::describe(sb::Describe<AudioManagerGP>& d) {
    d.staticField("instance", &AudioManagerGP::instance);
    d.field("levelComplete", &AudioManagerGP::levelComplete)
        .field("levelFail", &AudioManagerGP::levelFail)
        .field("clickSound", &AudioManagerGP::clickSound)
        .field("checkPointSound", &AudioManagerGP::checkPointSound)
        .field("gamePlaySound", &AudioManagerGP::gamePlaySound)
        .field("alertAlarm", &AudioManagerGP::alertAlarm);
}
