/*
 * Places the on-screen riding controls on the canvas and turns finger positions into riding keys.
 * The zones are worked out again from the canvas box on each call, so the hit test and the held
 * keys use the same geometry and nothing is stored here.
 */
#include "desktop/input/touch_riding.h"

namespace app {

std::array<TouchZone, 5> touchZones(const sb::ScreenRect::Box& c) {
    constexpr float size = 150, gap = 24, margin = 36;
    // y grows upwards, so the lowest row starts at c.y + margin. On a canvas 1920 wide at x 0,
    // right is 1884: the throttle starts at 1734 and the brake at 1560, which leaves the gap of 24
    // between them.
    float right = c.x + c.width - margin, bottom = c.y + margin;
    return {{
        {TouchControl::LeanBack, {c.x + margin, bottom, size, size}, "\u25C0"},
        {TouchControl::LeanForward, {c.x + margin + size + gap, bottom, size, size}, "\u25B6"},
        {TouchControl::Brake, {right - 2 * size - gap, bottom, size, size}, "BRAKE"},
        {TouchControl::Throttle, {right - size, bottom, size, size}, "GAS"},
        {TouchControl::Boost, {right - size, bottom + size + gap, size, size * 0.7f}, "BOOST"},
    }};
}

bool held(const RidingKeys& k, TouchControl c) {
    switch (c) {
        case TouchControl::LeanBack:
            return k.leanBack;
        case TouchControl::LeanForward:
            return k.leanForward;
        case TouchControl::Brake:
            return k.brake;
        case TouchControl::Throttle:
            return k.throttle;
        case TouchControl::Boost:
            return k.boost;
    }
    return false;
}

// Starts from released keys, so a control whose finger has left the list is let go. Several
// fingers add up, and two on one control count as one.
RidingKeys heldTouchControls(const sb::ScreenRect::Box& canvas, const std::vector<sb::Vec2>& fingers) {
    RidingKeys k;
    for (const TouchZone& z : touchZones(canvas))
        for (sb::Vec2 f : fingers) {
            if (!z.box.contains(f)) continue;
            switch (z.control) {
                case TouchControl::LeanBack:
                    k.leanBack = true;
                    break;
                case TouchControl::LeanForward:
                    k.leanForward = true;
                    break;
                case TouchControl::Brake:
                    k.brake = true;
                    break;
                case TouchControl::Throttle:
                    k.throttle = true;
                    break;
                case TouchControl::Boost:
                    k.boost = true;
                    break;
            }
        }
    return k;
}

bool onTouchControl(const sb::ScreenRect::Box& canvas, sb::Vec2 point) {
    for (const TouchZone& z : touchZones(canvas))
        if (z.box.contains(point)) return true;
    return false;
}

bool rideInProgress(sb::World& world) { return world.findTagged("Player") != nullptr; }

}  // namespace app
