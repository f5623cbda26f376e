#pragma once
// Plays the audio model through the mixer, once a frame after every behaviour has run:
// each playing source on a channel of its own (looping when the source loops), one-shots on
// free channels as they start, volumes of source x listener (0 when muted), and the
// listener's pause over everything. A source that stops, is disabled or is destroyed
// silences its channels.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "desktop/audio/sound_bank.h"
#include "platform/audio/audio.h"

namespace app {

class SoundOutput : public sb::FrameSystem {
public:
    SoundOutput(sb::World& world, const std::filesystem::path& contentRoot);
    ~SoundOutput() override;

    void endOfFrame() override;
    // Channels sounding now (tests and the debug text).
    int channelsPlaying() const;

private:
    struct Track {
        int channel = -1;  // of the main clip
        std::string clip;
        double lastTime = 0;
        std::vector<std::pair<std::string, int>> oneShotsSeen;
        std::vector<int> oneShotChannels;
        bool seen = false;
    };
    void sync(sb::SoundSource& source, Track& track, float listenerVolume);
    void silence(Track& track);
    bool owns(int channel, const std::string& clip);

    sb::World& world_;
    SoundBank bank_;
    std::unordered_map<std::uint64_t, Track> tracks_;
    bool paused_ = false;
};

}  // namespace app
