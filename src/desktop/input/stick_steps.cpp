/*
 * Turns stick positions into single arrow presses through one latch, ready_.
 */
#include "desktop/input/stick_steps.h"

#include <cmath>

namespace app {

std::optional<sb::UiKey> StickSteps::moveTo(float x, float y) {
    float ax = std::abs(x), ay = std::abs(y);
    if (ax < kRelease && ay < kRelease) ready_ = true;
    if (!ready_ || (ax < kPush && ay < kPush)) return std::nullopt;
    ready_ = false;
    // A tie goes sideways: (0.7, 0.7) presses Right.
    if (ax >= ay) return x > 0 ? sb::UiKey::Right : sb::UiKey::Left;
    return y > 0 ? sb::UiKey::Down : sb::UiKey::Up;
}

}  // namespace app
