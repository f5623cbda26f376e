/*
 * Builds closed triangle meshes from a few sizes or from a line in the (z, y) plane. Each builder
 * adds its vertices in a fixed pattern, then finds them again by index arithmetic to lay triangles
 * and quads over them, so the order of adding and the index formulas must change together. Corner
 * order decides which way a face fronts, and the closed flag promises that all of them front
 * outwards. A tube is an arc over a full turn, and ground with one flat bottom is ground with that
 * height repeated for each point.
 */
#include "desktop/render/geometry/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app::shapes {

namespace {
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Point at angle a (0 along +z, towards +y) and radius r, at lane position x.
glm::vec3 onCircle(float x, float r, float a) { return {x, r * std::sin(a), r * std::cos(a)}; }
}  // namespace

MeshData box(glm::vec3 size) {
    MeshData m;
    m.closed = true;
    glm::vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) m.add({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    // Corner i has x from bit 0, y from bit 1, z from bit 2.
    m.quad(0, 2, 3, 1);  // -z
    m.quad(4, 5, 7, 6);  // +z
    m.quad(0, 4, 6, 2);  // -x
    m.quad(1, 3, 7, 5);  // +x
    m.quad(0, 1, 5, 4);  // -y
    m.quad(2, 6, 7, 3);  // +y
    return m;
}

MeshData cylinder(float radius, float length, int segments) {
    MeshData m;
    m.closed = true;
    float hx = length * 0.5f;
    std::uint32_t left = m.add({-hx, 0, 0}), right = m.add({hx, 0, 0});
    std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
    for (int i = 0; i < segments; ++i) {
        float a = kTau * float(i) / float(segments);
        m.add(onCircle(-hx, radius, a));
        m.add(onCircle(hx, radius, a));
    }
    for (int i = 0; i < segments; ++i) {
        // Even offsets from first are left rim points, odd ones right. The remainder joins the
        // last segment to the first: with 24 segments, i = 23 gives b = first.
        std::uint32_t a = first + 2 * i, b = first + 2 * ((i + 1) % segments);
        m.quad(a, a + 1, b + 1, b);
        m.triangle(left, a, b);
        m.triangle(right, b + 1, a + 1);
    }
    return m;
}

MeshData arc(float outerRadius, float innerRadius, float length, float fromAngle, float toAngle, int segments) {
    MeshData m;
    m.closed = true;
    float hx = length * 0.5f;
    segments = std::max(segments, 1);
    // This local flag means a full turn, unlike m.closed, which is set for either form. The
    // tolerance lets a sweep rounded just short of kTau still count as full.
    bool closed = std::abs(toAngle - fromAngle) >= kTau - 1e-4f;
    // An open arc needs one ring more than it has segments: 4 segments take 5 rings, 20 vertices.
    // A full turn ends on ring 0 again.
    int rings = closed ? segments : segments + 1;
    // Four vertices per ring: outer left, outer right, inner left, inner right.
    for (int i = 0; i < rings; ++i) {
        float a = fromAngle + (toAngle - fromAngle) * float(i) / float(segments);
        m.add(onCircle(-hx, outerRadius, a));
        m.add(onCircle(hx, outerRadius, a));
        m.add(onCircle(-hx, innerRadius, a));
        m.add(onCircle(hx, innerRadius, a));
    }
    for (int i = 0; i < segments; ++i) {
        std::uint32_t a = 4 * i, b = 4 * ((i + 1) % rings);
        // The fronts point outwards only if the angle grows from ring a to ring b, so toAngle must
        // be above fromAngle.
        m.quad(a, a + 1, b + 1, b);          // outer face
        m.quad(a + 2, b + 2, b + 3, a + 3);  // inner face
        m.quad(a, b, b + 2, a + 2);          // left side
        m.quad(a + 1, a + 3, b + 3, b + 1);  // right side
    }
    // Only an open arc has cut ends. The caps lie on ring 0 and on the last ring, whose vertices
    // start at e (16 for 4 segments).
    if (!closed) {
        std::uint32_t e = 4 * segments;
        m.quad(0, 2, 3, 1);
        m.quad(e, e + 1, e + 3, e + 2);
    }
    return m;
}

MeshData tube(float outerRadius, float innerRadius, float length, int segments) {
    return arc(outerRadius, innerRadius, length, 0, kTau, segments);
}

MeshData sphere(float radius, int rings, int segments) {
    MeshData m;
    m.closed = true;
    // One corner at each pole, so that the surface has no seam or pinhole there.
    std::uint32_t top = m.add({0, radius, 0});
    for (int r = 1; r < rings; ++r) {
        float phi = std::numbers::pi_v<float> * float(r) / float(rings);
        for (int s = 0; s < segments; ++s) {
            float theta = kTau * float(s) / float(segments);
            m.add({radius * std::sin(phi) * std::cos(theta), radius * std::cos(phi), radius * std::sin(phi) * std::sin(theta)});
        }
    }
    std::uint32_t bottom = m.add({0, -radius, 0});
    // Vertex 0 is the top pole, so ring r starts at 1 + (r - 1) * segments, and s wraps round. For
    // 8 rings and 12 segments, at(1, 12) is 1 again, at(7, 11) is 84 and the bottom pole is 85.
    auto at = [&](int r, int s) { return static_cast<std::uint32_t>(1 + (r - 1) * segments + s % segments); };
    for (int s = 0; s < segments; ++s) m.triangle(top, at(1, s + 1), at(1, s));
    for (int r = 1; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) m.quad(at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
    for (int s = 0; s < segments; ++s) m.triangle(at(rings - 1, s), at(rings - 1, s + 1), bottom);
    return m;
}

MeshData groundProfile(const std::vector<glm::vec2>& zy, float bottom, float width) {
    std::vector<float> bottoms(zy.size(), bottom);
    return groundBetween(zy, bottoms, width);
}

MeshData groundBetween(const std::vector<glm::vec2>& zy, const std::vector<float>& bottoms, float width) {
    MeshData m;
    m.closed = true;
    // Too few points, or a bottom list of another length, give a mesh without triangles.
    if (zy.size() < 2 || bottoms.size() != zy.size()) return m;
    float hx = width * 0.5f;
    // Per point: top left, top right, bottom left, bottom right.
    for (std::size_t i = 0; i < zy.size(); ++i) {
        glm::vec2 p = zy[i];
        // A bottom above the top would turn the side faces inside out. A top of 1 with a bottom of
        // 3 gets low = 1, so the slab has no thickness at that point.
        float low = std::min(bottoms[i], p.y);
        m.add({-hx, p.y, p.x});
        m.add({hx, p.y, p.x});
        m.add({-hx, low, p.x});
        m.add({hx, low, p.x});
    }
    for (std::size_t i = 0; i + 1 < zy.size(); ++i) {
        auto a = static_cast<std::uint32_t>(4 * i), b = a + 4;
        m.quad(a, b, b + 1, a + 1);          // riding surface
        m.quad(a + 2, a + 3, b + 3, b + 2);  // underside
        m.quad(a, a + 2, b + 2, b);          // left face
        m.quad(a + 1, b + 1, b + 3, a + 3);  // right face
    }
    std::uint32_t e = static_cast<std::uint32_t>(4 * (zy.size() - 1));
    m.quad(0, 1, 3, 2);
    m.quad(e, e + 2, e + 3, e + 1);
    return m;
}

MeshData band(const std::vector<glm::vec2>& zy, float thickness, float width, bool closed) {
    MeshData m;
    m.closed = true;
    std::size_t n = zy.size();
    if (n < 2) return m;
    float hx = width * 0.5f;
    // Right of travel in (z, y): heading (1, 0) gives (0, -1), which is down. Coincident points
    // have no direction and get down as well.
    auto rightOf = [](glm::vec2 d) {
        float len = glm::length(d);
        return len > 1e-6f ? glm::vec2(d.y, -d.x) / len : glm::vec2(0, -1);
    };
    // Each point moves out along the mean of its two segments' right normals, lengthened so
    // that the band keeps its thickness round corners (within reason).
    for (std::size_t i = 0; i < n; ++i) {
        bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        // Adding n first keeps the unsigned index from wrapping at i = 0. A missing neighbour adds
        // nothing to the sum.
        glm::vec2 prev = hasPrev ? rightOf(zy[i] - zy[(i + n - 1) % n]) : glm::vec2(0);
        glm::vec2 next = hasNext ? rightOf(zy[(i + 1) % n] - zy[i]) : glm::vec2(0);
        glm::vec2 normal = prev + next;
        float len = glm::length(normal);
        // Opposite normals cancel where the line doubles back; one segment's own normal then
        // stands in for the mean.
        normal = len > 1e-6f ? normal / len : (hasNext ? next : prev);
        // A right-angle turn has cosHalf near 0.707, so the point moves 1.41 times the thickness.
        // The floor of 0.35 holds sharp corners to about 2.86 times, and an open end uses 1.
        float cosHalf = hasPrev && hasNext ? std::max(glm::dot(normal, next), 0.35f) : 1.0f;
        glm::vec2 outer = zy[i] + normal * (thickness / cosHalf);
        m.add({-hx, zy[i].y, zy[i].x});
        m.add({hx, zy[i].y, zy[i].x});
        m.add({-hx, outer.y, outer.x});
        m.add({hx, outer.y, outer.x});
    }
    std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        auto a = static_cast<std::uint32_t>(4 * i), b = static_cast<std::uint32_t>(4 * ((i + 1) % n));
        m.quad(a, b, b + 1, a + 1);          // ridden face
        m.quad(a + 2, a + 3, b + 3, b + 2);  // back face
        m.quad(a, a + 2, b + 2, b);          // left side
        m.quad(a + 1, b + 1, b + 3, a + 3);  // right side
    }
    if (!closed) {
        std::uint32_t e = static_cast<std::uint32_t>(4 * (n - 1));
        m.quad(0, 1, 3, 2);
        m.quad(e, e + 2, e + 3, e + 1);
    }
    return m;
}

MeshData prism(const std::vector<glm::vec2>& zy, float width) {
    MeshData m;
    m.closed = true;
    if (zy.size() < 3) return m;
    float hx = width * 0.5f;
    for (auto p : zy) {
        m.add({-hx, p.y, p.x});
        m.add({hx, p.y, p.x});
    }
    auto n = static_cast<std::uint32_t>(zy.size());
    // Both caps fan out from the first outline point, which fits the outline only if it is convex.
    // Left vertices are even, right ones odd.
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
        m.triangle(0, 2 * i, 2 * (i + 1));
        m.triangle(1, 2 * (i + 1) + 1, 2 * i + 1);
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t a = 2 * i, b = 2 * ((i + 1) % n);
        m.quad(a, a + 1, b + 1, b);
    }
    // The faces above face outwards for an outline that runs counter-clockwise in (z, y).
    float twiceArea = 0;
    for (std::size_t i = 0; i < zy.size(); ++i) {
        glm::vec2 p = zy[i], q = zy[(i + 1) % zy.size()];
        twiceArea += p.x * q.y - q.x * p.y;
    }
    // The outline (0, 0), (1, 0), (1, 1) sums to 1 and keeps its faces; the same points in reverse
    // sum to -1 and are turned.
    if (twiceArea < 0) m.turnFacesOver();
    return m;
}

}  // namespace app::shapes
