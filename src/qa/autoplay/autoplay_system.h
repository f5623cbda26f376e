#pragma once
// The riding bot at work: once a frame, in the input phase after the player's devices, it
// reads the rider's bike (the object tagged "Player" with a motorbike controller) and writes
// the world's riding input, so its decision wins over keys and touch.

#include "course/BoostHold.h"
#include "platform/core/world.h"
#include "qa/autoplay/rider_bike.h"
#include "qa/autoplay/riding_bot.h"

namespace sb {
class MotorbikeController;
}

namespace app {

class AutoplaySystem : public sb::FrameSystem {
public:
    explicit AutoplaySystem(sb::World& world) : world_(world) {}
    void input() override;

private:
    sb::World& world_;
    RidingBot bot_;
    RiderBikeFinder bike_;
    BoostHold boost_;
};

BikeState bikeState(const sb::MotorbikeController& bike);

}  // namespace app
