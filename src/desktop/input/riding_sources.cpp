/*
 * Merges keyboard, controller and touch state into one riding input and rescales raw axis
 * readings.
 */
#include "desktop/input/riding_sources.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
float lean(const RidingKeys& k) { return (k.leanForward ? 1.0f : 0.0f) - (k.leanBack ? 1.0f : 0.0f); }
}  // namespace

sb::RidingInput combineRiding(const RidingKeys& keys, const ControllerRiding& pad, const RidingKeys& touch) {
    sb::RidingInput r;
    r.throttle = std::clamp(std::max({keys.throttle ? 1.0f : 0.0f, touch.throttle ? 1.0f : 0.0f, pad.throttle}), 0.0f, 1.0f);
    r.brake = std::clamp(std::max({keys.brake ? 1.0f : 0.0f, touch.brake ? 1.0f : 0.0f, pad.brake}), 0.0f, 1.0f);
    // Opposite leans cancel: a forward key with the stick at -0.4 gives 0.6.
    r.lean = std::clamp(lean(keys) + lean(touch) + pad.lean, -1.0f, 1.0f);
    r.boost = keys.boost || touch.boost || pad.boost;
    r.backToCheckpoint = keys.backToCheckpoint || touch.backToCheckpoint || pad.backToCheckpoint;
    return r;
}

float withoutDeadZone(float value, float deadZone) {
    float a = std::abs(value);
    if (a <= deadZone) return 0;
    // Output starts from 0 at the zone's edge: 0.6 with a zone of 0.2 gives 0.4 / 0.8 = 0.5.
    return std::copysign(std::min((a - deadZone) / (1 - deadZone), 1.0f), value);
}

}  // namespace app
