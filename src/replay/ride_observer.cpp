/*
 * Watches a ride from the end of each frame. A frame first counts towards the ride's clock, then
 * yields a state hash when one is due, and only then is the referee asked for an outcome, so the
 * frame that ends the ride is part of its time. While the ride goes on, the bike's poses are
 * filled in up to the current ride time. Once an end is stored, later frames change nothing.
 */
#include "replay/ride_observer.h"

#include <algorithm>
#include <cmath>

namespace app {

sb::replay::Pose poseOf(const sb::Transform& chassis) {
    sb::Vec3 p = chassis.position();
    sb::Quat q = chassis.rotation();
    // A bike turns about the x axis only.
    double degrees = 2 * std::atan2(double(q.x), double(q.w)) * 180 / M_PI;
    degrees = std::remainder(degrees, 360.0);
    return {std::int32_t(std::lround(double(p.z) * 1000)), std::int32_t(std::lround(double(p.y) * 1000)),
            std::int32_t(std::lround(degrees * 10))};
}

void RideClock::add(double realStep, double timeScale) {
    auto ticks = std::uint64_t(std::llround(realStep * sb::replay::kTicksPerSecond));
    // Scales are matched exactly and kept in the order they first occurred, so the same frames
    // give the same sum to the last bit.
    auto at = std::ranges::find(ticks_, timeScale, &std::pair<double, std::uint64_t>::first);
    if (at == ticks_.end())
        ticks_.push_back({timeScale, ticks});
    else
        at->second += ticks;
}

double RideClock::seconds() const {
    double seconds = 0;
    for (auto [scale, ticks] : ticks_) seconds += double(ticks) * scale / sb::replay::kTicksPerSecond;
    return seconds;
}

void RideObserver::frameEnded() {
    if (end_.over) return;
    // The frames after the one the ride started in are its time.
    if (referee_.started()) rideClock_.add(world_.realDeltaTime(), world_.clock().frameTimeScale());
    // At most one hash a frame: with two kept, the third is due at origin_ + 3.
    if (world_.gameTime() - origin_ >= double(hashes_.size() + 1)) hashes_.push_back(hasher_.hash(world_));
    if (std::optional<RideOutcome> outcome = referee_.check()) {
        end_ = {true, outcome->finished, rideClock_.seconds(), outcome->reason, outcome->falls};
        return;
    }
    if (!referee_.started()) return;
    double rideTime = world_.gameTime() - referee_.startedAt();
    sb::MotorbikeController* bike = bike_.find(world_);
    if (!bike) return;
    // Each pose at its own moment: between the bike at the end of the frame before and now.
    sb::replay::Pose now = poseOf(bike->transform());
    // With no earlier pose, this one serves as both ends and f becomes 1.
    if (!lastPose_) lastPose_ = {rideTime, now};
    auto [then, before] = *lastPose_;
    while (rideTime >= double(poses_.size()) * sb::replay::kPoseSeconds) {
        double f =
            rideTime > then ? std::clamp((double(poses_.size()) * sb::replay::kPoseSeconds - then) / (rideTime - then), 0.0, 1.0) : 1.0;
        auto blend = [f](std::int32_t a, std::int32_t b) { return std::int32_t(std::lround(a + (double(b) - a) * f)); };
        // Takes the short way round in tenths of a degree: from 1790 to -1790 the turn is 20, not
        // -3580.
        std::int32_t turn = std::int32_t(std::lround(std::remainder(double(now.pitch) - before.pitch, 3600.0)));
        poses_.push_back(
            {blend(before.z, now.z), blend(before.y, now.y), std::int32_t(std::lround(std::remainder(before.pitch + turn * f, 3600.0)))});
    }
    lastPose_ = {rideTime, now};
}

}  // namespace app
