#pragma once
// How the course's spinning behaviours turn their objects, in one place: a speed in degrees
// per second about each local axis, times the frame's step of a clock. Rotate, RotatingXAxis,
// RotatingBarriers, RotatingBarriersZAxis and AutoMove each spin about one axis and compose
// every frame's turn onto the object's local rotation (the old orientation followed by the
// turn); SI_Spinner spins about all three and adds each frame's turn to the object's three
// Euler angles one by one. Each behaviour keeps its own spinner; main thread only.

#include "platform/core/engine.h"

namespace course {

class Spinner {
public:
    // Game time stops on the pause panel (time scale 0) and slows in slow motion; real time
    // does neither.
    enum class Clock { Game, Real };
    // How a frame's turn is applied: composed onto the local rotation, or added to each of
    // the local Euler angles independently (not the same as composing once more than one
    // axis spins).
    enum class Turns { Composed, EulerAngles };

    explicit Spinner(Clock clock, Turns turns = Turns::Composed) : clock_(clock), turns_(turns) {}

    // One frame's turn of `transform` at `degreesPerSecond` about its local x, y and z axes.
    void turn(sb::Transform& transform, sb::Vec3 degreesPerSecond, const sb::World& world);

private:
    void addToAngles(sb::Transform& transform, sb::Vec3 step);

    Clock clock_;
    Turns turns_;
    // Euler angles only: the angles last written. Reading angles back from a rotation folds
    // them at a pitch of 90 degrees (an x spin would stall there), so while nothing else has
    // turned the object the spinner continues from its own angles.
    sb::Vec3 angles_{0};
    sb::Quat written_{0, 0, 0, 0};
};

}  // namespace course
