#pragma once
// A bot at work: once a frame, in the input phase after the player's devices, it reads the
// rider's bike (the object tagged "Player" with a motorbike controller) and writes the world's
// riding input, so its decision wins over keys and touch; it also presses the OK of the panel
// that opens a rider-flow ride. The bot is the riding bot, the human-like rider when settings
// for one are given, or a fixed-input rider holding the same keys all the ride.

#include <memory>
#include <optional>

#include "course/BoostHold.h"
#include "platform/core/world.h"
#include "qa/autoplay/human_rider.h"
#include "qa/autoplay/human_sight.h"
#include "qa/autoplay/objective_reader.h"
#include "qa/autoplay/rider_bike.h"
#include "qa/autoplay/riding_bot.h"
#include "startup/options.h"

namespace sb {
class MotorbikeController;
}

namespace app {

class AutoplaySystem : public sb::FrameSystem {
public:
    explicit AutoplaySystem(sb::World& world) : world_(world) {}
    AutoplaySystem(sb::World& world, HumanRiderSettings human)
        : world_(world), human_(std::in_place, human), objective_(ObjectiveReader::kHumanReadingSeconds) {}
    AutoplaySystem(sb::World& world, HeldKeys held) : world_(world), held_(held) {}
    void input() override;

private:
    sb::World& world_;
    RidingBot bot_;
    std::optional<HumanRider> human_;
    HeldKeys held_ = HeldKeys::None;
    HumanSight sight_;
    RiderBikeFinder bike_;
    BoostHold boost_;
    ObjectiveReader objective_;
};

BikeState bikeState(const sb::MotorbikeController& bike);

// The bot the command line asks for: the human-like rider with its reaction delay and the run's
// seed under --autoplay human, the held keys under --autoplay hold:..., else the riding bot.
std::unique_ptr<AutoplaySystem> autoplayFor(sb::World& world, const Options& options);

}  // namespace app
