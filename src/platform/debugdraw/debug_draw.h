#pragma once
// Authoring aids drawn over the world: lines, spheres and cubes in colours. Components that
// draw such aids implement DebugOverlaySource; the window asks them to draw only when its
// debug overlay is on, and tests hand them a recorder.

#include "platform/core/values.h"

namespace sb {

class World;

class DebugDraw {
public:
    virtual ~DebugDraw() = default;
    virtual void line(Vec3 from, Vec3 to, Color color) = 0;
    virtual void sphere(Vec3 center, float radius, Color color, bool filled) = 0;
    virtual void cube(Vec3 center, Vec3 size, Color color, bool filled) = 0;
};

class DebugOverlaySource {
public:
    virtual ~DebugOverlaySource() = default;
    virtual void drawDebugOverlay(DebugDraw& draw) = 0;
};

// Asks every enabled component of every active object of the loaded scenes that is a
// DebugOverlaySource to draw, in object creation order.
void drawDebugOverlays(const World& world, DebugDraw& draw);

}  // namespace sb
