#pragma once
// The game's process-wide state (the level flags, the remote switches, the tips shown) as a
// fresh process has it. Every game start begins from there, so a process that starts one game
// after another (verifying replays) plays each as its own process would.

namespace app {

void resetProcessState();

}  // namespace app
