#pragma once
// Glides its object toward a target object at a set speed, landing exactly on it; the target's
// position is read afresh each frame, so a moving target is followed.

#include "platform/core/engine.h"

class moveTowards : public sb::Behaviour {
    SB_COMPONENT(moveTowards)
public:
    sb::ObjectRef target;
    float time = 0;  // the approach speed in units per second, despite its name

    void onStep() override;

    // At most `maxDistance` from `from` toward `to`, never beyond it.
    static sb::Vec3 stepToward(sb::Vec3 from, sb::Vec3 to, float maxDistance);

    static void describe(sb::Describe<moveTowards>& d);
};
