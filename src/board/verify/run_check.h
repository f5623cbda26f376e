#pragma once
// What the board makes of a submitted replay: first a look at its bytes (cheap, done when it
// is submitted), then its ride played again headless. A refusal has a reason named for the
// client to act on, and the verification's own words as its detail:
//
//   damaged            not a replay, cut short, a wrong checksum, a body that does not read, or
//                      what the game refuses as no ride of it (clocks no game reaches, say)
//   another-version    recorded by another game version or kind of build than this board's
//   impossible-input   a level, bike or press this game does not have; a ride that never finished
//   hashes-differ      played again, the ride went otherwise (states, poses or its end)

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "replay/ride_replay.h"

namespace board {

struct Refusal {
    std::string reason;  // one of the names above
    std::string detail;
};

// The replay as decoded and a refusal when its bytes alone rule it out.
struct Screened {
    app::Replay replay;
    std::optional<Refusal> refusal;
};
// `content` is the game's content folder the levels and bikes are counted in.
Screened screenReplay(std::span<const std::uint8_t> bytes, const std::filesystem::path& content);

// True when the ride had no fall and never took the way back to a checkpoint.
bool cleanRide(const app::Replay& replay);

struct RunOutcome {
    bool verified = false;
    Refusal refusal;         // when not verified
    double gameSeconds = 0;  // what the playback simulated
};
// Screens and rides the replay in this process; one ride at a time in a process, since the
// game keeps state of its own in the process while a ride runs.
RunOutcome checkRun(std::span<const std::uint8_t> bytes, const std::filesystem::path& content);

}  // namespace board
