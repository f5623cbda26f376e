#pragma once
// A run's recording of its ride (a ride started from a level: --level N, when it is asked for
// with --record or the saved game is kept on disk), added after every input source. Once the ride is over it is written to --record's file
// when asked, and offered as the best run of its level and bike when the saved game is kept on disk. A ride in the window is verified
// headless first (in this process, in a game of its own played a few frames at a time while the player's goes on), so that every kept best
// run is one that plays back.

#include <memory>
#include <optional>

#include "platform/core/world.h"
#include "replay/replay_verify.h"
#include "replay/ride_recorder.h"
#include "startup/options.h"

namespace app {

// The setup a recording of this run's ride names: its level, bike (the saved game's when the
// command line names none), flow and seed. Read once the game has started.
RideBeginning rideBeginningOf(const Options& options);

class RideRecording {
public:
    RideRecording(sb::World& world, const Options& options);
    // A ride joined in a running game (started from the menus), set up as it began.
    RideRecording(sb::World& world, const Options& options, RideBeginning joined);
    // The ride's scene gave way before its end: nothing more is recorded.
    void stop() {
        if (recorder_ && !recorder_->over()) recorder_->stop(), stopped_ = true;
    }
    // Nothing left to do: no recording, or it stopped or was offered, and any check of it is done.
    bool done() const { return !recorder_ || ((offered_ || stopped_) && !checking_); }
    // Once a frame: after the ride's end, writes and offers it (once).
    void afterFrame();
    // At the end of the run: writes --record's file even when the ride never ended; false when it
    // could not (said on stderr).
    bool save();

private:
    bool write();
    void keep(const Replay& replay);
    sb::World& world_;
    Options options_;
    RideRecorder* recorder_ = nullptr;
    bool written_ = false, offered_ = false, stopped_ = false;
    std::unique_ptr<SteppedVerify> checking_;
};

}  // namespace app
