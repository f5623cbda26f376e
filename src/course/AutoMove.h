#pragma once
// A slow, constant turn of 10 degrees per second of game time, clockwise seen from above.

#include "course/spinner.h"
#include "platform/core/engine.h"

class AutoMove : public sb::Behaviour {
    SB_COMPONENT(AutoMove)
public:
    static constexpr float kTurnRate = -10;  // degrees per second about local y

    void onStep() override;

    static void describe(sb::Describe<AutoMove>&) {}

private:
    course::Spinner spinner_{course::Spinner::Clock::Game};
};
