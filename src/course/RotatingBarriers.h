#pragma once
// A barrier that spins about its local vertical axis in game time: it stops on the pause panel
// and slows in slow motion.

#include "course/spinner.h"
#include "platform/core/engine.h"

class RotatingBarriers : public sb::Behaviour {
    SB_COMPONENT(RotatingBarriers)
public:
    float speed = 0;  // degrees per second

    void onStep() override;

    static void describe(sb::Describe<RotatingBarriers>& d);

private:
    course::Spinner spinner_{course::Spinner::Clock::Game};
};
