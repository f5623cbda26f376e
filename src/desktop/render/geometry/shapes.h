#pragma once
// Meshes of the shapes the game is built from. Courses run along +z with +y up and the lane
// spans x, so profiles are drawn in the (z, y) plane and extruded across x; wheels and loops
// turn about x. Every shape bounds a solid with its fronts out (MeshData::closed).

#include <vector>

#include "desktop/render/geometry/mesh_data.h"

namespace app::shapes {

// A box of the given size centred on the origin.
MeshData box(glm::vec3 size = glm::vec3(1));
// A cylinder along x (an axle's direction), centred, radius and length as given.
MeshData cylinder(float radius = 0.5f, float length = 1, int segments = 24);
// A tube along x: a tyre, or a loop's track seen from the side.
MeshData tube(float outerRadius, float innerRadius, float length, int segments = 32);
// A part of a tube between two angles (radians, 0 along +z, turning towards +y).
MeshData arc(float outerRadius, float innerRadius, float length, float fromAngle, float toAngle, int segments);
MeshData sphere(float radius = 0.5f, int rings = 8, int segments = 12);
// Ground under a height line: points (z, y) with z rising, filled down to `bottom`,
// extruded across x over `width`. The top is the riding surface.
MeshData groundProfile(const std::vector<glm::vec2>& zy, float bottom, float width);
// The same between a top line and a bottom height under each of its points.
MeshData groundBetween(const std::vector<glm::vec2>& zy, const std::vector<float>& bottoms, float width);
// A track of some thickness along a polyline (z, y), the thickness on the right of the
// point order, extruded across x.
MeshData band(const std::vector<glm::vec2>& zy, float thickness, float width, bool closed);
// A convex outline in (z, y), either way round, extruded across x (ramps, wedges, kickers).
MeshData prism(const std::vector<glm::vec2>& zy, float width);

}  // namespace app::shapes
