#pragma once
// A barrier that spins about its local z axis in real time: it keeps turning on the pause
// panel and at full speed in slow motion.

#include "course/spinner.h"
#include "platform/core/engine.h"

class RotatingBarriersZAxis : public sb::Behaviour {
    SB_COMPONENT(RotatingBarriersZAxis)
public:
    float speed = 0;  // degrees per second

    void onStep() override;

    static void describe(sb::Describe<RotatingBarriersZAxis>& d);

private:
    course::Spinner spinner_{course::Spinner::Clock::Real};
};
