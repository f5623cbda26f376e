#pragma once
// The audio model: sources that play clips, and the one listener of the world that can
// pause everything and set the overall volume. The window's sound output plays what this
// model says; headless runs keep the model alone.

#include <vector>

#include "platform/core/engine.h"

namespace sb {

class SoundListener {
public:
    // The listener of a world (made on first use); lives as long as the world.
    static SoundListener& of(World& world);

    bool paused = false;  // pauses every source, one-shots included
    float volume = 1;     // 0 to 1, over every source
};

class SoundSource : public Component {
    SB_COMPONENT(SoundSource)
public:
    SoundClip clip;
    float volume = 1;  // 0 to 1
    bool loop = false;
    bool playOnWake = false;
    bool mute = false;

    // Plays the clip from its start (restarting it if it was playing).
    void play();
    void stop();
    // Plays a clip over whatever this source plays; several may overlap.
    void playOneShot(const SoundClip& oneShot, float volumeScale = 1);
    // The main clip is playing (a one-shot alone does not count).
    bool isPlaying() const { return playing_; }
    double playbackTime() const { return time_; }

    struct OneShot {
        SoundClip clip;
        float volumeScale;
        double time;
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    // How many times a one-shot of this clip has been started on this source.
    int oneShotCount(std::string_view clipName) const;

    // Every clip this source has started, as its main clip (play) or as a one-shot, and how
    // often: what was played, whether or not it still sounds.
    struct ClipStarts {
        std::string clip;
        int asMain = 0;
        int asOneShot = 0;
    };
    const std::vector<ClipStarts>& clipStarts() const { return clipStarts_; }

    void onEnable() override;
    void onStep() override;
    void onDisable() override;

    static void describe(Describe<SoundSource>& d);

private:
    bool playing_ = false;
    double time_ = 0;
    std::vector<OneShot> oneShots_;
    std::vector<ClipStarts> clipStarts_;
    ClipStarts& startsOf(const std::string& clipName);
};

}  // namespace sb
