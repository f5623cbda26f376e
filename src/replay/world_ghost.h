#pragma once
// --world-ghost: the ride of --level N against the world best's ghost. Before the game starts,
// the board's fastest verified run of the level and flow is fetched (the board set in
// settings.json, docs/board.md) and verified here as an imported replay is (played back
// headless; it must reproduce a finished ride of that level and flow on this build). Only
// then does it ride along as the ghost, in place of the kept best run, and is it kept in the
// data folder for rides with the world best's ghost chosen in the settings. A board that cannot be
// reached, has no run yet or sends one that does not verify leaves the ride without it, said
// in one line.

#include <filesystem>
#include <optional>
#include <string>

#include "replay/ghost_rider.h"
#include "replay/ride_replay.h"
#include "startup/options.h"

namespace app {

struct WorldGhost {
    std::optional<Replay> replay;  // verified, when there is one
    std::string line;              // what happened
};

// Fetches and verifies; call before any game world of the process exists.
WorldGhost fetchWorldGhost(const Options& options);

// Shows the world best's run on rides of its level and flow, on any bike.
GhostRider::RunFinder worldGhostFinder(Replay replay);

}  // namespace app
