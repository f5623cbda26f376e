#pragma once
// The gameplay scene's sound sources in one place. When it starts it applies the saved sound
// and music settings to them; the in-race switches change playback later without touching
// these volumes. Single instance, like the panel registry.

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "shared/GameSession.h"

class AudioManagerGP : public sb::Behaviour {
    SB_COMPONENT(AudioManagerGP)
public:
    static sb::Ref<AudioManagerGP>& instance(sb::World& w = sb::World::current()) { return game::soleInstanceSlot<AudioManagerGP>(w); }

    sb::Ref<sb::SoundSource> levelComplete;
    sb::Ref<sb::SoundSource> levelFail;
    sb::Ref<sb::SoundSource> clickSound;
    sb::Ref<sb::SoundSource> checkPointSound;
    sb::Ref<sb::SoundSource> gamePlaySound;
    sb::Ref<sb::SoundSource> alertAlarm;

    // The registry in use, found and registered when none is (or its scene has gone).
    static AudioManagerGP* Instance();

    void onWake() override;
    void onStart() override;

    // "SoundVal" drives the clicks and the checkpoint sound, "MusicVal" the music and the
    // result jingles; a stored 1 means off. The alarm keeps its scene volume.
    void applyVolumeSettings();

    static void describe(sb::Describe<AudioManagerGP>& d);
};
