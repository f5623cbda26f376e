#pragma once
// Turns its object about its local x axis at a whole number of degrees per second of game time.

#include "course/spinner.h"
#include "platform/core/engine.h"

class Rotate : public sb::Behaviour {
    SB_COMPONENT(Rotate)
public:
    int speed = 0;  // degrees per second

    void onStep() override;

    static void describe(sb::Describe<Rotate>& d);

private:
    course::Spinner spinner_{course::Spinner::Clock::Game};
};
