#pragma once
// A fresh headless game set up as a replay's ride began (level, bike, flow, seed; a throw-away
// saved game), with the replay's player at the input: the ground both verification and the
// --replay run stand on.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "replay/ride_player.h"
#include "startup/options.h"

namespace app {

struct Playback {
    std::unique_ptr<sb::World> world;
    RidePlayer* player = nullptr;  // one of the world's systems
    std::string error;             // why the game could not start the ride; then nothing else is set
    // Plays every recorded frame.
    void playAll();
};

// The options a run of the replay's ride takes (headless unless told otherwise).
Options playbackOptions(const Replay& replay, const std::filesystem::path& contentDir);

// The replay must outlive the playback.
Playback startPlayback(const Replay& replay, const std::filesystem::path& contentDir);

}  // namespace app
