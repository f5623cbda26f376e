#pragma once
// The pointer (mouse or first touch) as the game reads it: position in window pixels,
// whether the button went down this frame, and whether it is held.

#include "platform/core/values.h"

namespace sb {

struct PointerState {
    Vec2 position{0};       // pixels from the window's top-left corner
    bool wentDown = false;  // pressed during this frame
    bool held = false;      // down now (also true on the frame it went down)
    bool wentUp = false;    // released during this frame
};

// Written once per frame by the window or the script driver, before the input phase.
class Pointer {
public:
    const PointerState& state() const { return state_; }
    void set(const PointerState& s) { state_ = s; }
    // Moves to the next frame: the edges of the last one are over.
    void endFrame() {
        state_.wentDown = false;
        state_.wentUp = false;
    }

private:
    PointerState state_;
};

}  // namespace sb
