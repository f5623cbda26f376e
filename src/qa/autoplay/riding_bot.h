#pragma once
// A simple rider for testers and benchmarks: full throttle; on the ground it keeps the bike
// along its path (leaning against wheelies and nose dives, which a loop's steady turn is not,
// since the path turns with it); in the air it brings the nose to halfway between level and
// the line of flight, so it lands on both wheels; it boosts on level straights.

#include <glm/glm.hpp>

#include "platform/input/riding_input.h"

namespace app {

struct BikeState {
    float pitch = 0;        // radians, the chassis' nose above level (+z forward, +y up)
    float pitchRate = 0;    // radians/s, nose rising
    glm::vec2 velocity{0};  // along the course (z) and up (y)
    bool grounded = false;
    float speedLimit = 45;
};

class RidingBot {
public:
    sb::RidingInput decide(const BikeState& bike, double dt);

private:
    double groundedFor_ = 0;
};

// An angle brought into (-pi, pi].
float wrapAngle(float radians);

}  // namespace app
