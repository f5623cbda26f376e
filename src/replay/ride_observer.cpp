#include "replay/ride_observer.h"

#include <cmath>

#include "platform/replay/state_hash.h"

namespace app {

sb::replay::BikePose poseOf(const sb::Transform& chassis) {
    sb::Vec3 p = chassis.position();
    sb::Quat q = chassis.rotation();
    // A bike turns about the x axis only.
    double degrees = 2 * std::atan2(double(q.x), double(q.w)) * 180 / M_PI;
    degrees = std::remainder(degrees, 360.0);
    return {std::int32_t(std::lround(double(p.z) * 1000)), std::int32_t(std::lround(double(p.y) * 1000)),
            std::int32_t(std::lround(degrees * 10))};
}

void RideObserver::frameEnded() {
    if (end_.over) return;
    if (world_.gameTime() >= double(hashes_.size() + 1)) hashes_.push_back(sb::replay::stateHash(world_));
    if (std::optional<RideOutcome> outcome = referee_.check()) {
        end_ = {true, outcome->finished, outcome->seconds, outcome->reason, outcome->falls};
        return;
    }
    if (!referee_.started()) return;
    double rideTime = world_.gameTime() - referee_.startedAt();
    sb::MotorbikeController* bike = bike_.find(world_);
    if (!bike) return;
    while (rideTime >= double(poses_.size()) * sb::replay::kPoseSeconds) poses_.push_back(poseOf(bike->transform()));
}

}  // namespace app
