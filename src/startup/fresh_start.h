#pragma once
// The game's process-wide state (the level flags, the remote switches, the tips shown): as a
// fresh process has it, and as a list of numbers to keep and set again. Every game start begins
// fresh, so a process that starts one game after another (verifying replays) plays each as its
// own process would; a replay that joined a running game sets the list it kept.

#include <cstdint>
#include <vector>

namespace app {

void resetProcessState();
std::vector<std::int64_t> captureProcessState();
// False (and nothing set) when the list is not one this game captures.
bool restoreProcessState(const std::vector<std::int64_t>& values);

}  // namespace app
