/*
 * Moves the camera toward the target plus offset, then aims it from its new position. Late steps
 * and Snap share place() and differ only in the share of the remaining way they cover.
 */
#include "platform/physics/follow_camera.h"

#include <cmath>

namespace sb {

namespace {
// Rotation whose forward (+z) points along dir, keeping +y up.
Quat lookAlong(Vec3 dir) {
    float len = glm::length(dir);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    dir /= len;
    float yaw = std::atan2(dir.x, dir.z);
    // Negated because a positive turn about +x tips +z downward.
    float pitch = -std::asin(std::clamp(dir.y, -1.0f, 1.0f));
    return glm::angleAxis(yaw, Vec3(0, 1, 0)) * glm::angleAxis(pitch, Vec3(1, 0, 0));
}
}  // namespace

void FollowCamera::place(float fraction) {
    SceneObject* t = target.get();
    if (!t) return;
    Vec3 tp = t->transform().position();
    Vec3 here = transform().position();
    Vec3 next = here + (tp + offset - here) * fraction;
    if (lookAtTarget)
        transform().setPositionAndRotation(next, lookAlong(tp + lookOffset - next));
    else
        transform().setPosition(next);
}

void FollowCamera::Snap() { place(1); }

void FollowCamera::onLateStep() {
    double dt = world().gameDelta();
    if (dt <= 0) return;
    // Exponential easing covers the same way however time is sliced: smoothing 6 over 1/60 s gives
    // about 0.095, and two half steps leave the same remainder.
    float fraction = smoothing > 0 ? 1.0f - static_cast<float>(std::exp(-smoothing * dt)) : 1.0f;
    place(fraction);
}

void FollowCamera::describe(Describe<FollowCamera>& d) {
    d.field("target", &FollowCamera::target)
        .field("offset", &FollowCamera::offset)
        .field("smoothing", &FollowCamera::smoothing)
        .field("lookAtTarget", &FollowCamera::lookAtTarget)
        .field("lookOffset", &FollowCamera::lookOffset);
    d.op("Snap", &FollowCamera::Snap);
}
}  // namespace sb
