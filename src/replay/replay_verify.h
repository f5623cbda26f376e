#pragma once
// Whether a replay reproduces its ride on this build: the ride is played back headless, from
// a fresh game and a throw-away saved game, and must give the same state hash after every
// whole second of game time, the same bike poses and the same end (finished or lost, and the
// ride's time to the last bit). The playback stops at the first state hash or pose that
// differs and at the ride's end, so a replay costs at most about the ride it claims. Nothing
// stored is read or written.
//
// The entry point for anything that checks replays (the game's own import, a server that
// re-verifies submitted rides): bytes in, verdict and reason out. It plays in the calling
// thread, which becomes the game's main thread, and no other game world may be alive in the
// process meanwhile (the game's behaviours keep process-wide instances); one replay after
// another is fine.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "replay/ride_replay.h"
#include "startup/options.h"

namespace app {

enum class ReplayVerdict {
    Reproduces = 0,  // the ride played back as recorded
    Differs = 1,     // a replay for this build whose ride went otherwise on playback
    Refused = 2,     // not a replay, damaged, cut short, or for another game version or build kind
};

struct ReplayCheck {
    ReplayVerdict verdict = ReplayVerdict::Refused;
    std::string reason;  // what differed or why it was refused; empty when it reproduces
    // With Differs: the recording pressed a button the ride could not press then (no such
    // button, or not one to press), rather than the ride's state going otherwise.
    bool impossibleInput = false;
    RideSetup setup;         // as recorded (when the bytes were a replay)
    RideEnd recorded;        // the end the replay claims
    RideEnd replayed;        // the end the playback reached
    double gameSeconds = 0;  // game time the playback simulated
    // The recording's frames played: all of them, or fewer when the playback stopped early (the
    // ride ended, or its state went otherwise than recorded).
    std::size_t framesPlayed = 0;
};

struct VerifyOptions {
    std::filesystem::path contentDir = builtInContentFolder();  // the run's settled content folder
    bool printLog = false;                                      // print the game's log lines (info and error) while it plays
};

ReplayCheck verifyReplay(std::span<const std::uint8_t> bytes, const VerifyOptions& options = {});

// A verification played a few frames at a time beside a running game (the window's), in a
// world and game session of its own: the game goes on between the calls and neither game sees
// the other. The playback's world is made current while it plays and `caller` again after.
class SteppedVerify {
public:
    explicit SteppedVerify(std::vector<std::uint8_t> bytes, VerifyOptions options = {});
    ~SteppedVerify();
    SteppedVerify(const SteppedVerify&) = delete;
    SteppedVerify& operator=(const SteppedVerify&) = delete;

    // Plays up to `frames` more frames of the recording; the check once the playback is over.
    std::optional<ReplayCheck> step(int frames, sb::World* caller = nullptr);

private:
    struct Playing;
    std::unique_ptr<Playing> playing_;
    std::optional<ReplayCheck> done_;
};

// Why the recording's level, bike or flow cannot be played from this content, or empty.
std::string setupProblem(const RideSetup& setup, const std::filesystem::path& contentDir);

// A verdict line: "reproduces: level 3 finished in 30.72 s, 31 state hashes match".
std::string describeCheck(const ReplayCheck& check);

}  // namespace app
