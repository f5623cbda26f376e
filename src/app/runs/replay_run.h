#pragma once
// --headless --replay FILE: plays a replay back without a window and says how the ride went;
// with --verify, whether it reproduces (exit 0), differs (1) or is refused (2: not a replay,
// damaged, cut short, another game version or build kind).

#include <optional>
#include <string>

#include "replay/ride_replay.h"
#include "startup/options.h"

namespace app {

int runReplayHeadless(const Options& options);
// --replay FILE: plays it back in the window (a refused file is said on stderr, exit 2). A run of
// the desktop module (app/desktop_runs.h).
int runReplayWindow(const Options& options);
// --import-replays: takes in the data folder's replays/import/ and prints a line a file.
int runReplayImports(const Options& options);

// The replay --replay names, or null with `problem` saying why this build cannot play it.
std::optional<Replay> playableReplay(const Options& options, std::string& problem);

}  // namespace app
