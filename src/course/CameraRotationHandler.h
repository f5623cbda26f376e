#pragma once
// The showcase orbit: the rotation target spins slowly about its vertical axis, a horizontal
// drag spins it further (one degree per 5 pixels), and the camera's parent pivot chases the
// target's rotation so the camera circles the object on show.

#include "platform/core/engine.h"

class CameraRotationHandler : public sb::Behaviour {
    SB_COMPONENT(CameraRotationHandler)
public:
    static constexpr float kPixelsPerDegree = 5;

    sb::ObjectRef cameraParentPivot;
    sb::ObjectRef targetObject;
    float cameraSpeed = 0;  // idle spin in degrees per second, and the pivot's chase rate
    sb::Vec3 prevPos{0};    // pointer position at the previous frame of a drag, pixels

    void onStep() override;

    static void describe(sb::Describe<CameraRotationHandler>& d);

private:
    void chasePivot(float dt);
    void spinTarget(float degrees);
};
