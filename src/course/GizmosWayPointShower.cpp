/*
 * Draws an object's children as an open chain in child order, with no line from the last back to
 * the first.
 */
#include "course/GizmosWayPointShower.h"

void GizmosWayPointShower::drawDebugOverlay(sb::DebugDraw& draw) {
    std::size_t count = object().childCount();
    if (count == 0) return;
    auto at = [&](std::size_t i) { return object().child(i)->transform().position(); };
    // With four children this gives three lines and cubes at 1 and 2. Writing i + 1 < count avoids
    // subtracting from an unsigned count.
    for (std::size_t i = 0; i + 1 < count; ++i) draw.line(at(i), at(i + 1), GizmosColor);
    draw.sphere(at(0), 1, kFirstColor, true);
    if (count > 1) draw.sphere(at(count - 1), 1, kLastColor, true);
    for (std::size_t i = 1; i + 1 < count; ++i) draw.cube(at(i), sb::Vec3(1), GizmosColor, true);
}

void GizmosWayPointShower::describe(sb::Describe<GizmosWayPointShower>& d) { d.field("GizmosColor", &GizmosWayPointShower::GizmosColor); }
