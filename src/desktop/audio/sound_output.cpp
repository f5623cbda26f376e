/*
 * Mirrors the state of the sound sources onto mixer channels at the end of each frame. endOfFrame
 * applies the listener's pause, then hands each source with its Track to sync, which compares the
 * source with what the Track remembers and starts, stops or adjusts channels. Tracks whose source
 * did not turn up in the pass are silenced and dropped.
 */
#include "desktop/audio/sound_output.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_mixer.h>

namespace app {

namespace {
// Index 3 with generation 2 gives 0x300000002; another generation at the same index gets a track
// of its own.
std::uint64_t keyOf(const sb::Component& c) { return (std::uint64_t(c.handle().index) << 32) | c.handle().generation; }
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SoundOutput::SoundOutput(sb::World& world, const std::filesystem::path& contentRoot) : world_(world), bank_(contentRoot) {}

SoundOutput::~SoundOutput() {
    // The mixer may have closed first (a world outliving its device); then nothing sounds.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) return;
    // The destructor body runs before bank_ is destroyed, so silence can still look clips up in
    // it.
    for (auto& [key, t] : tracks_) silence(t);
}

// A channel number alone is not enough: the mixer may give a finished channel to another sound, so
// the chunk on it must be this clip's as well.
bool SoundOutput::owns(int channel, const std::string& clip) {
    return channel >= 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == bank_.find(clip);
}

void SoundOutput::silence(Track& t) {
    if (owns(t.channel, t.clip)) Mix_HaltChannel(t.channel);
    t.channel = -1;
    for (int c : t.oneShotChannels) Mix_HaltChannel(c);
    t.oneShotChannels.clear();
}

void SoundOutput::sync(sb::SoundSource& s, Track& t, float listenerVolume) {
    float volume = s.mute ? 0.0f : s.volume * listenerVolume;

    // The main clip: start on a change of clip, a start, or a restart of a clip that plays once.
    bool playing = s.isPlaying() && s.isLive();
    // Time running backwards, say from 1.8 to 0.1, means a restart; a looping clip does that at
    // each wrap and is left out.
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
    // 0 stands for not playing, so a source playing at time 0 is stored as 1e-9.
    t.lastTime = playing ? std::max(s.playbackTime(), 1e-9) : 0;
    if (t.channel >= 0) Mix_Volume(t.channel, mixVolume(volume));

    // One-shots that began since the last frame.
    std::erase_if(t.oneShotChannels, [](int c) { return !Mix_Playing(c); });
    if (!s.isLive()) {
        for (int c : t.oneShotChannels) Mix_HaltChannel(c);
        t.oneShotChannels.clear();
    }
    // The model counts one-shots per clip; the newest of its list are the ones not heard yet.
    const auto& shots = s.oneShots();
    std::vector<std::string> clips;
    for (const auto& shot : shots)
        if (std::find(clips.begin(), clips.end(), shot.clip.name) == clips.end()) clips.push_back(shot.clip.name);
    for (const std::string& clip : clips) {
        int total = s.oneShotCount(clip);
        auto seen = std::find_if(t.oneShotsSeen.begin(), t.oneShotsSeen.end(), [&](auto& p) { return p.first == clip; });
        if (seen == t.oneShotsSeen.end()) seen = t.oneShotsSeen.insert(t.oneShotsSeen.end(), {clip, 0});
        int fresh = total - seen->second;
        // Updated before playing, so a one-shot that finds no file or no free channel is dropped,
        // not retried next frame.
        seen->second = total;
        Mix_Chunk* chunk = fresh > 0 ? bank_.find(clip) : nullptr;
        // With 5 counted and 3 seen, fresh is 2: the walk from the back plays the last two entries
        // of this clip.
        for (auto it = shots.rbegin(); chunk && fresh > 0 && it != shots.rend(); ++it) {
            if (it->clip.name != clip) continue;
            --fresh;
            int c = Mix_PlayChannel(-1, chunk, 0);
            if (c < 0) continue;
            Mix_Volume(c, mixVolume((s.mute ? 0.0f : s.volume) * it->volumeScale * listenerVolume));
            t.oneShotChannels.push_back(c);
        }
    }
}

void SoundOutput::endOfFrame() {
    sb::SoundListener& listener = sb::SoundListener::of(world_);
    if (listener.paused != paused_) {
        paused_ = listener.paused;
        if (paused_)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }
    for (auto& [key, t] : tracks_) t.seen = false;
    for (sb::SceneObject* o : world_.allObjects())
        for (sb::SoundSource* s : o->findComponents<sb::SoundSource>()) {
            Track& t = tracks_[keyOf(*s)];
            sync(*s, t, listener.volume);
            t.seen = true;
        }
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        // The track holds the channel numbers, so they are halted before it is erased.
        silence(it->second);
        it = tracks_.erase(it);
    }
    // Channels started while paused wait for the resume.
    if (paused_) Mix_Pause(-1);
}

// Mix_Playing counts paused channels as well: 5 playing with 2 paused gives 3.
int SoundOutput::channelsPlaying() const { return Mix_Playing(-1) - Mix_Paused(-1); }

}  // namespace app
