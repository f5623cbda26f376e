/*
 * Mirrors the world's audio sources onto SDL_mixer channels each time endOfFrame is called. A
 * source has a Track, found by its component key, that remembers the channel, clip and playback
 * time of the last sync; sync compares these with the source's present state and starts, halts or
 * re-levels channels from the difference. Tracks whose source is gone are silenced and dropped.
 */
#include "app/audio/sound_output.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_mixer.h>

namespace app {

namespace {
// The generation fills the low half, so components that share an index but not a generation get
// separate tracks.
std::uint64_t keyOf(const sb::Component& c) { return (std::uint64_t(c.handle().index) << 32) | c.handle().generation; }
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SoundOutput::SoundOutput(sb::World& world, const std::filesystem::path& contentRoot) : world_(world), bank_(contentRoot) {}

SoundOutput::~SoundOutput() {
    for (auto& [key, t] : tracks_) silence(t);
}

// SDL_mixer reuses channel numbers, so a stored one may by now carry another sound; comparing the
// chunk tells them apart. A negative number would ask Mix_Playing about all channels, hence the
// first test.
bool SoundOutput::owns(int channel, const std::string& clip) {
    return channel >= 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == bank_.find(clip);
}

void SoundOutput::silence(Track& t) {
    if (owns(t.channel, t.clip)) Mix_HaltChannel(t.channel);
    t.channel = -1;
    for (int c : t.oneShotChannels) Mix_HaltChannel(c);
    t.oneShotChannels.clear();
}

void SoundOutput::sync(sb::AudioSource& s, Track& t, float listenerVolume) {
    float volume = s.mute ? 0.0f : s.volume * listenerVolume;

    // The main clip: start on a change of clip, a start, or a restart of a clip that plays once.
    bool playing = s.isPlaying() && s.isActiveAndEnabled();
    bool restarted = playing && !s.loop && s.playbackTime() < t.lastTime;
    bool running = owns(t.channel, t.clip);
    if (!playing || s.clip.name != t.clip || restarted) {
        if (running) Mix_HaltChannel(t.channel);
        t.channel = -1;
        running = false;
    }
    if (playing && t.channel < 0 && (restarted || s.clip.name != t.clip || t.lastTime == 0)) {
        if (Mix_Chunk* chunk = bank_.find(s.clip.name)) t.channel = Mix_PlayChannel(-1, chunk, s.loop ? -1 : 0);
    }
    t.clip = s.clip.name;
    // Zero is kept to mean that the source was not playing, so a clip still at time 0 is stored as
    // 1e-9.
    t.lastTime = playing ? std::max(s.playbackTime(), 1e-9) : 0;
    if (t.channel >= 0) Mix_Volume(t.channel, mixVolume(volume));

    // One-shots that began since the last frame.
    std::erase_if(t.oneShotChannels, [](int c) { return !Mix_Playing(c); });
    if (!s.isActiveAndEnabled()) {
        for (int c : t.oneShotChannels) Mix_HaltChannel(c);
        t.oneShotChannels.clear();
    }
    for (const auto& shot : s.oneShots()) {
        int total = s.oneShotCount(shot.clip.name);
        auto seen = std::find_if(t.oneShotsSeen.begin(), t.oneShotsSeen.end(), [&](auto& p) { return p.first == shot.clip.name; });
        int before = seen == t.oneShotsSeen.end() ? 0 : seen->second;
        // Counts per clip name tell new shots from old: a rise from 3 to 5 plays one sound, as the
        // first shot stores 5 and the second then finds nothing new.
        if (total <= before) continue;
        if (seen == t.oneShotsSeen.end()) t.oneShotsSeen.emplace_back(shot.clip.name, total);
        else seen->second = total;
        if (Mix_Chunk* chunk = bank_.find(shot.clip.name)) {
            int c = Mix_PlayChannel(-1, chunk, 0);
            if (c >= 0) {
                Mix_Volume(c, mixVolume((s.mute ? 0.0f : s.volume) * shot.volumeScale * listenerVolume));
                t.oneShotChannels.push_back(c);
            }
        }
    }
}

void SoundOutput::endOfFrame() {
    sb::AudioListener& listener = sb::AudioListener::of(world_);
    if (listener.paused != paused_) {
        paused_ = listener.paused;
        if (paused_) Mix_Pause(-1);
        else Mix_Resume(-1);
    }
    for (auto& [key, t] : tracks_) t.seen = false;
    for (sb::SceneObject* o : world_.allObjects())
        for (sb::AudioSource* s : o->getComponents<sb::AudioSource>()) {
            Track& t = tracks_[keyOf(*s)];
            sync(*s, t, listener.volume);
            t.seen = true;
        }
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        // Halting has to come before the erase, which discards the channel numbers.
        silence(it->second);
        it = tracks_.erase(it);
    }
    // Channels started while paused wait for the resume.
    if (paused_) Mix_Pause(-1);
}

// Mix_Playing counts paused channels too, so five playing with two of them paused gives 3.
int SoundOutput::channelsPlaying() const { return Mix_Playing(-1) - Mix_Paused(-1); }

}  // namespace app
