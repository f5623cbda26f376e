#pragma once
// Turns its object about its local x axis in game time.

#include "course/spinner.h"
#include "platform/core/engine.h"

class RotatingXAxis : public sb::Behaviour {
    SB_COMPONENT(RotatingXAxis)
public:
    float speed = 0;  // degrees per second

    void onStep() override;

    static void describe(sb::Describe<RotatingXAxis>& d);

private:
    course::Spinner spinner_{course::Spinner::Clock::Game};
};
