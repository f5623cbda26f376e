#pragma once
// One bike's performance figures as the garage shows them: bar fills from 0 to 1 and the
// numbers under the bars. It does nothing itself.

#include "platform/core/engine.h"

class VehiclePowers : public sb::Behaviour {
    SB_COMPONENT(VehiclePowers)
public:
    float speed = 0;
    float accel = 0;
    float brake = 0;
    float grip = 0;
    int speedvalue = 0;
    int accelvalue = 0;
    int brakevalue = 0;
    int gripvalue = 0;

    static void describe(sb::Describe<VehiclePowers>& d);
};
