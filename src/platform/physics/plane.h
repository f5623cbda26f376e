#pragma once
// The (z, y) plane the physics works in, and how Box2D's 2D values map to the 3D world:
// Box2D x is world z, Box2D y is world y, and a Box2D angle (counter-clockwise seen with z to
// the right and y up) is minus the turn about world x.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/values.h"

namespace sb::plane {

inline b2Vec2 toB2(Vec3 v) { return {v.z, v.y}; }
inline Vec3 fromB2(b2Vec2 v, float x = 0) { return {x, v.y, v.x}; }

// std::fmod(a, m) for m > 0, the same value: a remainder is exact, so any exact way gives it.
// Through doubles (a float times a whole number below 2^29 is exact there, and so is the
// difference), with the rounded quotient's one-off put right; far larger quotients, and
// infinities or NaNs, go to fmod itself.
inline float exactRemainder(float a, float m) {
    double x = a, t = m;
    double q = x / t;
    if (!(std::abs(q) < 536870912.0)) return std::fmod(a, m);
    double r = x - static_cast<double>(static_cast<std::int64_t>(q)) * t;
    if (x >= 0) {
        if (r < 0)
            r += t;
        else if (r >= t)
            r -= t;
    } else {
        if (r > 0)
            r -= t;
        else if (r <= -t)
            r += t;
    }
    return r == 0 ? std::copysign(0.0f, a) : static_cast<float>(r);
}

inline float wrapAngle(float a) {
    constexpr float kPi = 3.14159265358979f;
    constexpr float kTurn = 2 * kPi;
    a += kPi;
    // What is within a turn stays as it is, and what is within two turns loses one turn (that
    // subtraction is exact): only the rest needs the remainder.
    if (!(std::abs(a) < kTurn)) a = std::abs(a) < 2 * kTurn ? a - std::copysign(kTurn, a) : exactRemainder(a, kTurn);
    if (a < 0) a += kTurn;
    return a - kPi;
}

// The Box2D angle of a rotation: its twist about world x.
inline float angleOf(Quat q) { return wrapAngle(-2.0f * std::atan2(q.x, q.w)); }
// The world rotation that turns by a Box2D angle.
inline Quat turn(float b2Angle) { return glm::angleAxis(-b2Angle, Vec3(1, 0, 0)); }

// Angular values about world x and Box2D's differ in sign only.
inline float toB2Angular(float aboutX) { return -aboutX; }
inline float fromB2Angular(float b2) { return -b2; }

}  // namespace sb::plane
