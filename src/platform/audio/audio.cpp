/*
 * Keeps playback as plain state: whether the main clip plays, how far it has got, and which
 * one-shots still run. Starting a clip sets that state and counts the start; onStep then moves the
 * times on and drops what has ended. A paused listener freezes every source of its world, because
 * each one checks it before advancing.
 */
#include "platform/audio/audio.h"

#include <cmath>

namespace sb {

namespace {
struct ListenerHolder {
    SoundListener listener;
};
}  // namespace

SoundListener& SoundListener::of(World& world) {
    auto* holder = world.service<ListenerHolder>();
    if (!holder) {
        world.provide(std::make_shared<ListenerHolder>());
        holder = world.service<ListenerHolder>();
    }
    return holder->listener;
}

void SoundSource::play() {
    // Without a clip the source ends up stopped, and no start is counted.
    playing_ = static_cast<bool>(clip);
    time_ = 0;
    if (playing_) ++startsOf(clip.name).asMain;
}

void SoundSource::stop() {
    playing_ = false;
    time_ = 0;
}

void SoundSource::playOneShot(const SoundClip& oneShot, float volumeScale) {
    if (!oneShot) return;
    oneShots_.push_back({oneShot, volumeScale, 0});
    ++startsOf(oneShot.name).asOneShot;
}

int SoundSource::oneShotCount(std::string_view clipName) const {
    for (auto& s : clipStarts_)
        if (s.clip == clipName) return s.asOneShot;
    return 0;
}

// The reference holds until another new clip name is added, which may move the vector's elements.
SoundSource::ClipStarts& SoundSource::startsOf(const std::string& clipName) {
    for (auto& s : clipStarts_)
        if (s.clip == clipName) return s;
    return clipStarts_.emplace_back(ClipStarts{clipName});
}

void SoundSource::onEnable() {
    if (playOnWake) play();
}

void SoundSource::onStep() {
    // Sound runs on real time and stops while the listener is paused.
    if (SoundListener::of(world()).paused) return;
    double dt = world().realDeltaTime();
    if (playing_) {
        time_ += dt;
        // A main clip of length 0 never ends here; it plays until stop() or onDisable().
        if (clip.length > 0 && time_ >= clip.length) {
            if (loop)
                time_ = std::fmod(time_, static_cast<double>(clip.length));
            else
                stop();
        }
    }
    // One-shots of unknown length end on the frame after they began.
    std::erase_if(oneShots_, [dt](OneShot& s) {
        s.time += dt;
        // With no length the limit is dt itself, which was just added, so the first unpaused step
        // removes the one-shot.
        return s.time >= (s.clip.length > 0 ? s.clip.length : dt);
    });
}

// The start counts in clipStarts_ survive disabling.
void SoundSource::onDisable() {
    playing_ = false;
    oneShots_.clear();
}

void SoundSource::describe(Describe<SoundSource>& d) {
    d.field("clip", &SoundSource::clip)
        .field("volume", &SoundSource::volume)
        .field("loop", &SoundSource::loop)
        .field("playOnWake", &SoundSource::playOnWake)
        .field("mute", &SoundSource::mute);
}
}  // namespace sb
