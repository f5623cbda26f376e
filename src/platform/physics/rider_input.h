#pragma once
// What the player asks of the bike this frame, from keys, touch buttons or the script
// driver. A world provides one (world.provide(std::make_shared<sb::RiderInput>())); every
// motorbike controller under player control reads it before each fixed step.

namespace sb {

struct RiderInput {
    float throttle = 0;  // 0 to 1
    float brake = 0;     // 0 to 1
    float lean = 0;      // -1 (back) to 1 (forward)
    bool boost = false;
};

}  // namespace sb
