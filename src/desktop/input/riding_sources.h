#pragma once
// The devices a rider rides with, and how they add up to one riding input: the strongest
// throttle and brake of any device, the leans summed and clamped, boost and the way back to the
// last checkpoint while any holds them.

#include "platform/input/riding_input.h"

namespace app {

struct RidingKeys {
    bool throttle = false, brake = false, leanBack = false, leanForward = false, boost = false;
    bool backToCheckpoint = false;
};

struct ControllerRiding {
    float throttle = 0, brake = 0, lean = 0;  // triggers 0 to 1, stick -1 to 1 after its dead zone
    bool boost = false;
    bool backToCheckpoint = false;
};

sb::RidingInput combineRiding(const RidingKeys& keys, const ControllerRiding& pad, const RidingKeys& touch);

// A stick reading in [-1, 1] with the dead zone removed and the rest rescaled.
float withoutDeadZone(float value, float deadZone = 0.2f);

}  // namespace app
