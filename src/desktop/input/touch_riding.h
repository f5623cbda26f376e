#pragma once
// On-screen riding controls for touch screens: lean back and forward at the bottom left,
// brake, throttle and boost at the bottom right. Each holds its input while a finger is on
// it, several at once. They show during a ride once the screen has been touched.

#include <array>
#include <string>
#include <vector>

#include "desktop/input/riding_sources.h"
#include "platform/core/world.h"
#include "platform/ui/screen_rect.h"

namespace app {

enum class TouchControl { LeanBack, LeanForward, Brake, Throttle, Boost };

struct TouchZone {
    TouchControl control;
    sb::ScreenRect::Box box;  // canvas reference pixels
    const char* label;
};

std::array<TouchZone, 5> touchZones(const sb::ScreenRect::Box& canvas);
// The controls held by fingers at these canvas points.
RidingKeys heldTouchControls(const sb::ScreenRect::Box& canvas, const std::vector<sb::Vec2>& fingers);
// Whether a canvas point falls on one of the controls.
bool onTouchControl(const sb::ScreenRect::Box& canvas, sb::Vec2 point);
bool held(const RidingKeys& keys, TouchControl c);

// A ride is on when the rider's bike (the object tagged "Player") is active.
bool rideInProgress(sb::World& world);

}  // namespace app
