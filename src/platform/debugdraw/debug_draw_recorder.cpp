/*
 * Each draw call is stored as one DebugShape by value, with a and b holding whatever that kind
 * needs; describe() switches on the kind to read them the same way, so both sides must change
 * together.
 */
#include "platform/debugdraw/debug_draw_recorder.h"

#include <fmt/format.h>

namespace sb {

namespace {
// The g format drops trailing zeros and keeps six significant digits: 1.0 prints as "1", 0.5 as
// "0.5".
std::string vec(Vec3 v) { return fmt::format("{:g} {:g} {:g}", v.x, v.y, v.z); }
std::string colour(Color c) { return fmt::format("({:g} {:g} {:g} {:g})", c.r, c.g, c.b, c.a); }
}  // namespace

std::string DebugShape::describe() const {
    switch (kind) {
        case Kind::Line:
            return "line " + vec(a) + " -> " + vec(b) + " " + colour(color);
        case Kind::Sphere:
            return fmt::format("{} sphere {} r {:g} {}", filled ? "filled" : "wire", vec(a), radius, colour(color));
        case Kind::Cube:
            return fmt::format("{} cube {} size {} {}", filled ? "filled" : "wire", vec(a), vec(b), colour(color));
    }
    // Reached only when kind holds a value outside the enum.
    return {};
}

void DebugDrawRecorder::line(Vec3 from, Vec3 to, Color color) { shapes_.push_back({DebugShape::Kind::Line, from, to, 0, color, false}); }

void DebugDrawRecorder::sphere(Vec3 center, float radius, Color color, bool filled) {
    shapes_.push_back({DebugShape::Kind::Sphere, center, Vec3(0), radius, color, filled});
}

void DebugDrawRecorder::cube(Vec3 center, Vec3 size, Color color, bool filled) {
    shapes_.push_back({DebugShape::Kind::Cube, center, size, 0, color, filled});
}

// Returns copies in drawing order, so the result outlives a later clear().
std::vector<DebugShape> DebugDrawRecorder::shapesOf(DebugShape::Kind kind) const {
    std::vector<DebugShape> out;
    for (const DebugShape& s : shapes_)
        if (s.kind == kind) out.push_back(s);
    return out;
}

}  // namespace sb
