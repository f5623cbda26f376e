#pragma once
// A bot's ride of a level recorded in this process, headless, from a fresh game: what tests
// and benchmarks verify. The options name the level, bike, flow, seed and bot.

#include <string>

#include "replay/ghost_rider.h"
#include "replay/ride_replay.h"
#include "startup/options.h"

namespace app {

struct BotRecording {
    Replay replay;
    std::string error;        // the game could not start, or the recording cannot be played back
    bool ghostShown = false;  // the ghost's figure was in the world in some frame
};

// With a ghost finder, the ghost rides along (added after the recorder, as the window adds it).
BotRecording recordBotRide(const Options& options, GhostRider::RunFinder ghost = {});

}  // namespace app
