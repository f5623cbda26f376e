#pragma once
// The rider's bike in play: the object tagged "Player" with an enabled motorbike controller.
// Kept between frames while it stays so; looked for again a few times a second otherwise, so
// riding a scene of thousands of objects costs no search per frame.

#include "platform/core/world.h"
#include "platform/physics/motorbike_controller.h"

namespace app {

class RiderBikeFinder {
public:
    sb::MotorbikeController* find(sb::World& world);

private:
    sb::Ref<sb::MotorbikeController> bike_;
    std::uint64_t lastSearch_ = 0;
    bool searched_ = false;
};

// A search right now (tests and one-off reads).
sb::MotorbikeController* riderBike(sb::World& world);

}  // namespace app
