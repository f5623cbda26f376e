#pragma once
// The main-menu scene's sound registry: the menu's effect sources and its music, with the
// stored sound and music switches ("SoundVal", "MusicVal": 1 = off) applied when it starts.
// The switches only change volumes; they never start or stop a source.

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "shared/GameSession.h"

class AudioManagerMM : public sb::Behaviour {
    SB_COMPONENT(AudioManagerMM)
public:
    static sb::Ref<AudioManagerMM>& instance(sb::World& w = sb::World::current()) { return game::soleInstanceSlot<AudioManagerMM>(w); }

    sb::Ref<sb::SoundSource> btnClickSound;
    sb::Ref<sb::SoundSource> wooshSound;
    sb::Ref<sb::SoundSource> unlockBikeSound;
    sb::Ref<sb::SoundSource> mmSound;

    // The registered registry, or the first one in the loaded scenes (registered on the way);
    // null when the running scenes carry none.
    static AudioManagerMM* Instance();

    void onWake() override;
    void onStart() override;

    void SoundOff();
    void SoundOn();
    void MusicOff();
    void MusicOn();

    // The front end's sounds, for callers that hold no reference: each skips with an info line
    // when no registry lives.
    static void PlayClickSound();
    static void PlayWooshSound();
    static void PlayUnlockSound();

    static void describe(sb::Describe<AudioManagerMM>& d);
};
