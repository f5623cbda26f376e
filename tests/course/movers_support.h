#pragma once
// Small helpers shared by the mover, waypoint and camera tests.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"

namespace moverstest {

constexpr double kStep = 1.0 / 60;

// Angle in degrees between two orientations (0 when they are the same, whatever the sign).
inline float angleBetween(sb::Quat a, sb::Quat b) {
    // From the turn between them; precise for small angles, where acos of a dot is not.
    sb::Quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    return glm::degrees(2 * std::atan2(glm::length(sb::Vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

// Heading about world y of an object's forward axis, degrees in (-180, 180].
inline float yawOf(const sb::Transform& t) {
    sb::Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// An object built inactive so that its components can be filled in before they wake.
inline sb::SceneObject& dormant(sb::World& world, std::string name, sb::SceneObject* parent = nullptr) {
    sb::SceneObject& o = world.createObject(std::move(name), parent);
    o.setSwitchedOn(false);
    return o;
}

}  // namespace moverstest
