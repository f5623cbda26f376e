#pragma once
// What the rider asks of the bike this frame, whatever it came from: keyboard, game
// controller, the on-screen riding controls, the autoplay bot or a test script. The bike
// controller reads it in its fixed steps; the writers set it once per frame.

namespace sb {

struct RidingInput {
    float throttle = 0;  // 0 to 1
    float brake = 0;     // 0 to 1
    float lean = 0;      // -1 (lean back, nose up) to 1 (lean forward, nose down)
    bool boost = false;  // held
    // Held: the rider asks to be put back at the last checkpoint. The bike acts on the press
    // (the moment it goes on), once; the course counts it as a fall.
    bool backToCheckpoint = false;

    void clear() { *this = RidingInput{}; }
    friend bool operator==(const RidingInput&, const RidingInput&) = default;
};

}  // namespace sb
