#include "platform/audio/audio.h"

#include <cmath>

namespace sb {

namespace {
struct ListenerHolder {
    AudioListener listener;
};
}  // namespace

AudioListener& AudioListener::of(World& world) {
    auto* holder = world.service<ListenerHolder>();
    if (!holder) {
        world.provide(std::make_shared<ListenerHolder>());
        holder = world.service<ListenerHolder>();
    }
    return holder->listener;
}

void AudioSource::play() {
    playing_ = static_cast<bool>(clip);
    time_ = 0;
}

void AudioSource::stop() {
    playing_ = false;
    time_ = 0;
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!oneShot) return;
    oneShots_.push_back({oneShot, volumeScale, 0});
    for (auto& [name, count] : oneShotCounts_)
        if (name == oneShot.name) {
            ++count;
            return;
        }
    oneShotCounts_.emplace_back(oneShot.name, 1);
}

int AudioSource::oneShotCount(std::string_view clipName) const {
    for (auto& [name, count] : oneShotCounts_)
        if (name == clipName) return count;
    return 0;
}

void AudioSource::onEnable() {
    if (playOnWake) play();
}

void AudioSource::onStep() {
    // Sound runs on real time and stops while the listener is paused.
    if (AudioListener::of(world()).paused) return;
    double dt = world().realDeltaTime();
    if (playing_) {
        time_ += dt;
        if (clip.length > 0 && time_ >= clip.length) {
            if (loop) time_ = std::fmod(time_, static_cast<double>(clip.length));
            else stop();
        }
    }
    // One-shots of unknown length end on the frame after they began.
    std::erase_if(oneShots_, [dt](OneShot& s) {
        s.time += dt;
        return s.time >= (s.clip.length > 0 ? s.clip.length : dt);
    });
}

void AudioSource::onDisable() {
    playing_ = false;
    oneShots_.clear();
}

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnWake", &AudioSource::playOnWake)
        .field("mute", &AudioSource::mute);
}

SB_REGISTER_TYPE(AudioSource);

}  // namespace sb
