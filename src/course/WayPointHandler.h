#pragma once
// Steers its object around a closed loop of waypoints (the children of `WayPoints`, in child
// order) at a constant forward speed, bending smoothly toward the current waypoint. A waypoint
// counts as passed within 5 units, so the follower sweeps past it without touching it.

#include "platform/core/engine.h"
#include "platform/tween/quat_field.h"

class WayPointHandler : public sb::Behaviour {
    SB_COMPONENT(WayPointHandler)
public:
    static constexpr float kCaptureRadius = 5.0f;

    float WPdistance = 0;
    sb::ObjectRef PlayerObject;  // set in the scene; the follower does not use it
    sb::ObjectRef WayPoints;
    float MoveSpeed = 0;      // units per second
    float RotationSpeed = 1;  // turning rate factor per second
    sb::Vec3 TargetPoint{0};
    int pointer = 0;
    sb::Quat TargetRotation{1, 0, 0, 0};

    void onStep() override { StopFollowPlayer(); }
    // The follow step, once a frame.
    void StopFollowPlayer();

    // The rotation whose forward axis points along `direction` with `up` as up; `fallback`
    // when the direction gives no heading.
    static sb::Quat lookRotation(sb::Vec3 direction, sb::Vec3 up, sb::Quat fallback);

    static void describe(sb::Describe<WayPointHandler>& d);
};
