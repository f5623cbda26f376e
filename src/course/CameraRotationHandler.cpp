/*
 * Each frame the pivot first chases the target's current rotation, then the target is turned by
 * the idle spin plus any drag. The pivot therefore trails the target instead of copying it.
 */
#include "course/CameraRotationHandler.h"

#include <algorithm>

#include "platform/input/pointer.h"

void CameraRotationHandler::chasePivot(float dt) {
    sb::SceneObject* pivot = cameraParentPivot.get();
    sb::SceneObject* target = targetObject.get();
    if (!pivot || !target) return;
    // The share of the remaining rotation covered this frame: a speed of 10 over 0.02 s gives 0.2.
    // The clamp stops a long frame from overshooting, and zero game time means no chase.
    float fraction = std::clamp(cameraSpeed * dt, 0.0f, 1.0f);
    if (fraction == 0) return;
    pivot->transform().setRotation(glm::slerp(pivot->transform().rotation(), target->transform().rotation(), fraction));
}

void CameraRotationHandler::spinTarget(float degrees) {
    if (sb::SceneObject* target = targetObject.get(); target && degrees != 0) target->transform().rotateLocal({0, degrees, 0});
}

void CameraRotationHandler::onStep() {
    float dt = static_cast<float>(world().gameDelta());
    chasePivot(dt);
    // A run without a pointer (headless, no script) reads as no button held.
    sb::PointerState pointer;
    if (const sb::Pointer* p = world().service<sb::Pointer>()) pointer = p->state();
    sb::Vec3 position{pointer.position, 0};
    // The press frame only records where the drag begins, so the first drag step does not jump
    // from an old position.
    if (pointer.wentDown) {
        prevPos = position;
        return;
    }
    if (pointer.held) {
        // A drag of 50 pixels adds 10 degrees to the idle spin.
        spinTarget((position.x - prevPos.x) / kPixelsPerDegree + cameraSpeed * dt);
        prevPos = position;
        chasePivot(dt);
        return;
    }
    spinTarget(cameraSpeed * dt);
}

void CameraRotationHandler::describe(sb::Describe<CameraRotationHandler>& d) {
    d.field("cameraParentPivot", &CameraRotationHandler::cameraParentPivot)
        .field("targetObject", &CameraRotationHandler::targetObject)
        .field("cameraSpeed", &CameraRotationHandler::cameraSpeed)
        .field("prevPos", &CameraRotationHandler::prevPos);
}
