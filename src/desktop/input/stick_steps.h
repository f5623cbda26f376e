#pragma once
// A game controller's stick as the screens' arrows: pushed most of the way in a direction it
// is one press of that arrow, and it presses again only once it came back near the middle,
// the way a d-pad press is one step of the focus (a held stick does not run through a list).

#include <optional>

#include "platform/input/ui_keys.h"

namespace app {

class StickSteps {
public:
    static constexpr float kPush = 0.6f;     // of the full deflection, to press
    static constexpr float kRelease = 0.3f;  // under this on both axes, ready to press again

    // The stick's new position, each axis from -1 to 1 as SDL reads them (x to the right, y
    // down); the arrow it presses now, if any: the one of the axis pushed further.
    std::optional<sb::UiKey> moveTo(float x, float y);

private:
    bool ready_ = true;
};

}  // namespace app
