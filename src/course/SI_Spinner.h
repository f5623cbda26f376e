#pragma once
// Spins its object by a speed per local axis, editing the three Euler angles independently:
// with more than one axis spinning this is not the same as composing the turns.

#include "course/spinner.h"
#include "platform/core/engine.h"

class SI_Spinner : public sb::Behaviour {
    SB_COMPONENT(SI_Spinner)
public:
    sb::Vec3 m_spin{0};         // degrees per second about local x, y and z
    sb::ObjectRef m_transform;  // its own object, cached on start

    void onStart() override;
    void onStep() override;

    static void describe(sb::Describe<SI_Spinner>& d);

private:
    course::Spinner spinner_{course::Spinner::Clock::Game, course::Spinner::Turns::EulerAngles};
};
