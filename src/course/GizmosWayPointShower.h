#pragma once
// Draws the waypoint loop made of its object's children in the debug overlay, as an aid when
// laying out courses: the first point a cyan sphere, the last a green one, the rest cubes, with
// lines between neighbours. The game itself shows nothing of it.

#include "platform/core/engine.h"
#include "platform/debugdraw/debug_draw.h"

class GizmosWayPointShower : public sb::Behaviour, public sb::DebugOverlaySource {
    SB_COMPONENT(GizmosWayPointShower)
public:
    static constexpr sb::Color kFirstColor{0, 1, 1, 1};
    static constexpr sb::Color kLastColor{0, 1, 0, 1};

    sb::Color GizmosColor{1, 1, 1, 1};

    void drawDebugOverlay(sb::DebugDraw& draw) override;

    static void describe(sb::Describe<GizmosWayPointShower>& d);
};
