/*
 * Each step measures the distance to the current child of the loop, advances `pointer` when that
 * is near enough, turns part of the way toward the chosen waypoint and then moves along the
 * object's own forward axis. Because the motion follows the heading and not the direct line to the
 * waypoint, the path curves.
 */
#include "course/WayPointHandler.h"

#include <algorithm>

sb::Quat WayPointHandler::lookRotation(sb::Vec3 direction, sb::Vec3 up, sb::Quat fallback) {
    if (glm::length(direction) < 1e-6f) return fallback;
    sb::Vec3 forward = glm::normalize(direction);
    sb::Vec3 right = glm::cross(up, forward);
    if (glm::length(right) < 1e-6f) {
        // Straight up or down: keep the sideways axis the object has now.
        right = fallback * sb::Vec3(1, 0, 0);
        // Removes the part along forward, since the matrix below needs perpendicular axes. If
        // nothing is left, the fallback stands.
        right -= forward * glm::dot(right, forward);
        if (glm::length(right) < 1e-6f) return fallback;
    }
    right = glm::normalize(right);
    sb::Vec3 newUp = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, newUp, forward)));
}

void WayPointHandler::StopFollowPlayer() {
    sb::SceneObject* loop = WayPoints.get();
    if (!loop || loop->childCount() == 0) return;  // nothing to follow
    int count = static_cast<int>(loop->childCount());
    // `pointer` is also a scene field, so a value outside the current children restarts at 0.
    if (pointer < 0 || pointer >= count) pointer = 0;

    sb::Transform& self = transform();
    sb::Vec3 here = self.position();
    WPdistance = glm::distance(loop->child(static_cast<std::size_t>(pointer))->transform().position(), here);
    if (WPdistance <= kCaptureRadius) {
        ++pointer;
        // With 4 waypoints, passing index 3 gives 4, which wraps to 0.
        if (pointer == count) pointer = 0;
    }
    TargetPoint = loop->child(static_cast<std::size_t>(pointer))->transform().position() - here;

    sb::Quat current = self.rotation();
    TargetRotation = lookRotation(TargetPoint, sb::Vec3(0, 1, 0), current);
    float dt = static_cast<float>(world().gameDelta());
    if (dt <= 0) return;  // paused: neither turns nor moves
    // A dt of 0.02 with RotationSpeed 2 closes 4% of the remaining turn; the clamp keeps a long
    // frame from turning past the target.
    self.setRotation(glm::slerp(current, TargetRotation, std::clamp(dt * RotationSpeed, 0.0f, 1.0f)));
    // forward() is read after setRotation(), so the move already uses the new heading.
    self.setPosition(here + self.forward() * (dt * MoveSpeed));
}

void WayPointHandler::describe(sb::Describe<WayPointHandler>& d) {
    d.field("WPdistance", &WayPointHandler::WPdistance)
        .field("PlayerObject", &WayPointHandler::PlayerObject)
        .field("WayPoints", &WayPointHandler::WayPoints)
        .field("MoveSpeed", &WayPointHandler::MoveSpeed)
        .field("RotationSpeed", &WayPointHandler::RotationSpeed)
        .field("TargetPoint", &WayPointHandler::TargetPoint)
        .field("pointer", &WayPointHandler::pointer)
        .field("TargetRotation", &WayPointHandler::TargetRotation);
    d.op("StopFollowPlayer", &WayPointHandler::StopFollowPlayer);
}
