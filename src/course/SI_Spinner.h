#pragma once
// Spins its object by a speed per local axis, editing the three Euler angles independently:
// with more than one axis spinning this is not the same as composing the turns.

#include "platform/core/engine.h"

class SI_Spinner : public sb::Behaviour {
    SB_COMPONENT(SI_Spinner)
public:
    sb::Vec3 m_spin{0};          // degrees per second about local x, y and z
    sb::ObjectRef m_transform;   // its own object, cached on start

    void onStart() override;
    void onStep() override;

    static void describe(sb::Describe<SI_Spinner>& d);

private:
    // The angles last written. Reading angles back from a rotation folds them at a pitch of
    // 90 degrees (an x spin would stall there), so while nothing else has turned the object
    // the spinner continues from its own angles.
    sb::Vec3 angles_{0};
    sb::Quat written_{0, 0, 0, 0};
};
