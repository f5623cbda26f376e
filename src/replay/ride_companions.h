#pragma once
// What a run that draws the game adds for replays, after its input sources: the ghost of the
// kept best run, and either the recording of a ride started from a level (kept as the best
// run when it is) or, for --replay, the replay's player. The run steps its frames by step().

#include <optional>

#include "replay/ghost_rider.h"
#include "replay/ride_player.h"
#include "replay/ride_recording.h"
#include "platform/core/world.h"
#include "startup/options.h"

namespace app {

class RideCompanions {
public:
    // A replay to play must outlive the companions. `ghost`: the run the ghost rides (the world
    // best's, for --world-ghost); none: the kept best run.
    RideCompanions(sb::World& world, const Options& options, const sb::replay::Replay* playback = nullptr,
                   GhostRider::RunFinder ghost = {});
    // The frame's step: the replay's while it has frames, else the real step (on the
    // recording's grid while recording).
    double step(double realStep);
    void afterFrame();

private:
    std::optional<RideRecording> recording_;
    RidePlayer* player_ = nullptr;
};

}  // namespace app
