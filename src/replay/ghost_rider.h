#pragma once
// The ghost: a see-through bike and rider that rides the best run's recorded poses along the
// ride, at the same time from the start as the run did. It is a figure only (no body, no
// collider, no behaviour): the physics never meets it and the state hash never counts it, so
// a ride with a ghost goes exactly as it would without one. It shows while the settings say so
// (game::GhostSettings), in the gameplay scene, once the ride has started, drawn as the bike
// the run was ridden on (a world best may be another bike than the rider's).

#include <functional>
#include <optional>

#include "platform/core/world.h"
#include "qa/autoplay/ride_referee.h"
#include "qa/autoplay/rider_bike.h"
#include "replay/ride_replay.h"

namespace app {

class GhostRider : public sb::FrameSystem {
public:
    // The run to show for a ride, if any (the kept best run of its level, bike and flow, or the
    // world best's).
    using RunFinder = std::function<std::optional<Replay>(const RideSetup&)>;
    // How see-through the ghost is.
    static constexpr float kOpacity = 0.4f;

    GhostRider(sb::World& world, int flow, RunFinder find) : world_(world), flow_(flow), find_(std::move(find)) {}
    void input() override;
    void endOfFrame() override;

    // Asks the finder again, as long as the ride has not started: a ghost come in late (the
    // world best's, once verified) rides along from the start or not at all.
    void findAgain() { findAgain_ = true; }

    // The ghost's chassis while it shows (tests), else null.
    sb::SceneObject* figure() const { return chassis_.get(); }
    // The bike the shown run was ridden on, -1 without one (tests).
    int runBike() const { return poses_.empty() ? -1 : runBike_; }

private:
    void find();
    void begin(sb::MotorbikeController& bike);
    void place(double rideTime);
    void remove();

    sb::World& world_;
    int flow_;
    RunFinder find_;
    const sb::Scene* scene_ = nullptr;  // the scene the ghost was looked for in
    std::optional<RideReferee> referee_;
    RiderBikeFinder bike_;
    std::vector<sb::replay::Pose> poses_;
    int runBike_ = 0;
    bool findAgain_ = false;
    sb::ObjectRef chassis_, front_, rear_;
    sb::Vec3 frontAxle_{0}, rearAxle_{0};  // in the chassis' space
    float wheelRadius_ = 0.35f;
    float lane_ = 0;  // across the course, where the rider's bike rides
};

// The ghost a run shows, when the saved game is kept on disk: the kept world ghost of the ride's
// level and flow when the settings choose the world best's and a board is set (and one is
// kept), else the kept best run of the ride in the run's data folder.
GhostRider::RunFinder keptBestRunFinder(sb::World& world);

}  // namespace app
