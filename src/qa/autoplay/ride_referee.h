#pragma once
// Watches one ride and says when it is over: the level controller's win and loss flags in
// the level-controller flow, the result panel shown in the rider-trigger flow, else (fixture
// courses) the bike reaching a volume tagged "GameWin" or "finish", or falling far below the
// course. A ride that runs past the time limit is lost on time. In a level it also tells the
// falls the level counted and how much of the level's clock the ride took.

#include <optional>
#include <string>

#include "platform/core/world.h"
#include "qa/autoplay/rider_bike.h"

class GameplayController;

namespace app {

struct RideOutcome {
    bool finished = false;
    double seconds = 0;  // game time from the start of the ride
    std::string reason;  // why it was lost
    int falls = 0;       // as the level's own rules counted them
    // The level's clock: the seconds it allows and the seconds it ran (0 0: no clock).
    double clockLimit = 0, clockUsed = 0;
};

class RideReferee {
public:
    RideReferee(sb::World& world, double timeLimitSeconds) : world_(world), limit_(timeLimitSeconds) {}
    // Once a frame; the outcome once the ride is over.
    std::optional<RideOutcome> check();
    bool started() const { return startedAt_ >= 0; }
    // Game time at which the ride started (negative before).
    double startedAt() const { return startedAt_; }

private:
    std::optional<RideOutcome> fixtureOutcome(double now);
    std::optional<RideOutcome> riderFlowOutcome(double now);
    std::optional<RideOutcome> levelControllerOutcome(GameplayController& level, double now);

    sb::World& world_;
    double limit_;
    double startedAt_ = -1;
    float lowestGround_ = 0;
    RiderBikeFinder bike_;
    double countdownSeen_ = -1;  // when the rider-trigger flow's countdown was first seen
    bool flagSeenDown_ = false;  // the level controller's gamestarted seen false
    void readClock(RideOutcome& outcome, double now);
};

// "level 3 finished in 104.2 s", "level 3 lost: time up"; with a clock and falls
// "level 3 finished in 104.2 s (clock 106.0 of 201.0 s), 1 fall"
std::string describeOutcome(const std::string& ride, const RideOutcome& outcome);

}  // namespace app
