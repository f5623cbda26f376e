#pragma once
// What a recording keeps of a ride, and a playback checks: at the end of every frame, the
// state hash after each whole second of game time since the watch began, the rider's bike every tenth of a second
// of the ride (between its places at the ends of the two frames around that moment), and how
// the ride ended (the riding referee's verdict, with the ride's time counted by a RideClock). Recorder and player
// watch through the same observer, so that both see the same moments.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/replay/state_hash.h"
#include "qa/autoplay/ride_referee.h"
#include "qa/autoplay/rider_bike.h"
#include "replay/ride_replay.h"

namespace app {

// A ride's game time counted in whole ticks of its frames' real steps, at each time scale a
// step was taken at: it follows from the frames alone, not from how far on the game's clock
// stood (a difference of clock readings far from zero loses the steps to rounding).
class RideClock {
public:
    void add(double realStep, double timeScale);
    double seconds() const;

private:
    std::vector<std::pair<double, std::uint64_t>> ticks_;  // time scale, ticks taken at it
};

class RideObserver {
public:
    // Past this much game time a ride is over on time (the referee's limit).
    static constexpr double kRideLimitSeconds = 600;

    explicit RideObserver(sb::World& world) : world_(world), referee_(world, kRideLimitSeconds), origin_(world.gameTime()) {}
    void frameEnded();

    bool over() const { return end_.over; }
    const RideEnd& end() const { return end_; }
    const std::vector<std::uint64_t>& hashes() const { return hashes_; }
    const std::vector<sb::replay::Pose>& poses() const { return poses_; }

private:
    sb::World& world_;
    RideReferee referee_;
    RiderBikeFinder bike_;
    sb::replay::StateHasher hasher_;
    double origin_;  // game time when the watch began
    RideClock rideClock_;
    std::vector<std::uint64_t> hashes_;
    std::vector<sb::replay::Pose> poses_;
    RideEnd end_;
    std::optional<std::pair<double, sb::replay::Pose>> lastPose_;  // ride time and pose at the last frame's end
};

// The pose a replay keeps of a bike's chassis.
sb::replay::Pose poseOf(const sb::Transform& chassis);

}  // namespace app
