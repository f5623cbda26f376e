/*
 * Keeps the main menu's sound sources in one place, applies the stored switches to them as
 * volumes, and plays the effects for callers elsewhere. Waking claims the sole-instance slot and
 * starting reads the preferences; the static play methods find the registry through that slot.
 */
#include "frontend/AudioManagerMM.h"

#include <string_view>

#include "shared/SoundSettings.h"

namespace {

constexpr float kMenuMusicVolume = 0.5f;

// An unset or vanished source is skipped, so a scene may leave out some of the four.
void setVolume(const sb::Ref<sb::SoundSource>& source, float volume) {
    if (sb::SoundSource* s = source.get()) s->volume = volume;
}

// Takes a pointer to member because the callers have no registry in hand: it is looked up here
// first, and the source is read from it only once it is known to exist.
void playFrom(sb::Ref<sb::SoundSource> AudioManagerMM::*source, std::string_view what) {
    AudioManagerMM* registry = AudioManagerMM::Instance();
    if (!registry) {
        sb::Log::info(std::string("No main-menu sound registry in this scene; skipped the ") + std::string(what));
        return;
    }
    if (sb::SoundSource* s = (registry->*source).get()) s->play();
}

}  // namespace

AudioManagerMM* AudioManagerMM::Instance() { return sb::findSoleInstance(instance()); }

void AudioManagerMM::onWake() { sb::claimSoleInstance(instance(), *this); }

void AudioManagerMM::onStart() {
    sb::PreferenceStore& prefs = world().prefs();
    if (game::SoundSettings::soundOff(prefs))
        SoundOff();
    else
        SoundOn();
    if (game::SoundSettings::musicOff(prefs))
        MusicOff();
    else
        MusicOn();
}

// Playing does not check the switch: with sound off playFrom still calls play(), at volume 0.
void AudioManagerMM::SoundOff() {
    setVolume(btnClickSound, 0);
    setVolume(wooshSound, 0);
    setVolume(unlockBikeSound, 0);
}

void AudioManagerMM::SoundOn() {
    setVolume(wooshSound, 1);
    setVolume(btnClickSound, 1);
    setVolume(unlockBikeSound, 1);
}

// Touches the music source alone, so the two switches stay independent.
void AudioManagerMM::MusicOff() { setVolume(mmSound, 0); }

// Half volume: the music sits under the effects.
void AudioManagerMM::MusicOn() { setVolume(mmSound, kMenuMusicVolume); }

void AudioManagerMM::PlayClickSound() { playFrom(&AudioManagerMM::btnClickSound, "click sound"); }
void AudioManagerMM::PlayWooshSound() { playFrom(&AudioManagerMM::wooshSound, "whoosh sound"); }
void AudioManagerMM::PlayUnlockSound() { playFrom(&AudioManagerMM::unlockBikeSound, "unlock sound"); }

void AudioManagerMM::describe(sb::Describe<AudioManagerMM>& d) {
    d.field("btnClickSound", &AudioManagerMM::btnClickSound)
        .field("wooshSound", &AudioManagerMM::wooshSound)
        .field("unlockBikeSound", &AudioManagerMM::unlockBikeSound)
        .field("mmSound", &AudioManagerMM::mmSound);
    d.staticField("instance", &AudioManagerMM::instance);
    d.op("SoundOff", &AudioManagerMM::SoundOff)
        .op("SoundOn", &AudioManagerMM::SoundOn)
        .op("MusicOff", &AudioManagerMM::MusicOff)
        .op("MusicOn", &AudioManagerMM::MusicOn);
}
