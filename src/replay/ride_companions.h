#pragma once
// What a run that draws the game adds for replays, after its input sources: the ghost of the
// kept best run, and either the recording of the ride (kept as the best run when it is: the
// ride the run started at with --level N, each ride started from the menus, and each ride of
// the level restarted, a new ride) or, for --replay, the replay's player. The run steps its
// frames by step().

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/world.h"
#include "replay/ghost_rider.h"
#include "replay/ride_player.h"
#include "replay/ride_recording.h"
#include "startup/options.h"

namespace app {

class RideCompanions {
public:
    // A replay to play must outlive the companions. `ghost`: the run the ghost rides (the world
    // best's, for --world-ghost); none: the kept best run.
    RideCompanions(sb::World& world, const Options& options, const Replay* playback = nullptr, GhostRider::RunFinder ghost = {});
    // The frame's step: the replay's while it has frames, else the real step on the replay's
    // grid of ticks.
    double step(double realStep);
    void afterFrame();

private:
    // A ride from each gameplay scene that comes in: in a game started at the menus, and in one
    // started at a level, each after the first (the level restarted).
    void followSession();

    sb::World& world_;
    Options options_;
    std::optional<RideRecording> recording_;
    std::vector<std::unique_ptr<RideRecording>> sessionRides_;  // the last is the running scene's
    const sb::Scene* scene_ = nullptr;
    sb::ClockReading before_;  // the clocks before the last frame
    RidePlayer* player_ = nullptr;
    RideRecorder::StepGrid grid_;
};

// The setup of a ride joined in a running game whose gameplay scene has just come in: `before`
// is the clock reading from before the frame that brought it in.
RideBeginning joinedRideBeginning(sb::World& world, const Options& options, const sb::ClockReading& before);

}  // namespace app
