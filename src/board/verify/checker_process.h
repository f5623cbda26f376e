#pragma once
// A replay ridden in a child process of the board's executable (`stuntbike-board
// check-replay`): the bytes go in on its standard input, one JSON line of the outcome comes
// out. A replay that brings the game down takes only that child with it, and riders of one
// process run side by side, each in a process of its own.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "board/verify/run_check.h"

namespace board {

// The outcome as the child prints it, and read back.
std::string outcomeLine(const RunOutcome& outcome);
RunOutcome outcomeOfLine(const std::string& line);

// Rides the replay in a child running `executable check-replay`. A child that ends without an
// outcome refuses the run as impossible input, saying how the child ended.
RunOutcome checkInChild(const std::filesystem::path& executable, std::span<const std::uint8_t> bytes);

// The child's side: reads a replay from standard input (at most `mostBytes`), prints its
// outcome, riding it on the game's content in `content`. The exit code is 0 when an outcome
// was printed.
int checkReplayFromInput(std::size_t mostBytes, const std::filesystem::path& content);

}  // namespace board
