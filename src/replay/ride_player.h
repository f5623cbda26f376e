#pragma once
// Plays a recorded ride back: in each frame's input phase it presses the buttons the ride
// pressed in that frame and writes what the bike read then; the run steps each frame by the
// recorded real step (nextStep). It watches the ride as the recorder did, so the two can be
// compared (replay_verify.h).

#include <string>

#include "course/BoostHold.h"
#include "platform/core/world.h"
#include "replay/ride_observer.h"
#include "replay/ride_replay.h"

namespace app {

class RidePlayer : public sb::FrameSystem {
public:
    // The replay must outlive the player.
    RidePlayer(sb::World& world, const Replay& replay) : world_(world), replay_(replay), observer_(world) {}
    void input() override;
    void endOfFrame() override { observer_.frameEnded(); }

    // Frames still to play: none once the ride is over (a recording ends in the frame its ride
    // ends in; whatever a file holds after that is not played).
    bool framesLeft() const { return next_ < replay_.frames.size() && !observer_.over(); }
    std::size_t framesPlayed() const { return next_; }
    // The real step of the next frame to play (the last one's once all are played).
    double nextStep() const;
    const RideObserver& observer() const { return observer_; }
    // The first thing that went otherwise than recorded (a button that was not there), or empty.
    const std::string& problem() const { return problem_; }

private:
    sb::World& world_;
    const Replay& replay_;
    RideObserver observer_;
    BoostHold boost_;
    std::size_t next_ = 0;
    std::size_t nextPress_ = 0;
    std::string problem_;
};

}  // namespace app
