#include "qa/autoplay/riding_bot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

float wrapAngle(float a) {
    constexpr float pi = std::numbers::pi_v<float>;
    a = std::fmod(a + pi, 2 * pi);
    if (a < 0) a += 2 * pi;
    return a - pi;
}

sb::RidingInput RidingBot::decide(const BikeState& bike, double dt) {
    sb::RidingInput in;
    float speed = glm::length(bike.velocity);
    float travel = speed > 1 ? std::atan2(bike.velocity.y, bike.velocity.x) : bike.pitch;
    groundedFor_ = bike.grounded ? groundedFor_ + dt : 0;

    if (bike.grounded) {
        in.throttle = 1;
        // Nose above the path: a wheelie coming; below: about to go over the bars.
        float off = wrapAngle(bike.pitch - travel);
        if (std::abs(off) > 0.25f) in.lean = std::clamp(off * 2.5f + bike.pitchRate * 0.3f, -1.0f, 1.0f);
        in.boost = groundedFor_ > 0.5 && std::abs(off) < 0.1f && std::abs(bike.pitchRate) < 0.6f && std::abs(bike.pitch) < 0.14f &&
                   speed < 0.85f * bike.speedLimit;
    } else {
        float target = std::clamp(0.5f * travel, -0.35f, 0.35f);
        float error = wrapAngle(bike.pitch - target);
        in.lean = std::clamp(error * 2.0f + bike.pitchRate * 0.5f, -1.0f, 1.0f);
        // A spinning rear wheel lifts the nose: throttle only when the nose is too low.
        in.throttle = error < -0.1f ? 1.0f : 0.0f;
    }
    return in;
}

}  // namespace app
