#pragma once
// Keeps every debug shape drawn into it, in order, for tests and tools to read back.

#include <string>
#include <vector>

#include "platform/debugdraw/debug_draw.h"

namespace sb {

struct DebugShape {
    enum class Kind { Line, Sphere, Cube };
    Kind kind;
    Vec3 a{0};  // line start, or the centre
    Vec3 b{0};  // line end, or a cube's size
    float radius = 0;
    Color color;
    bool filled = false;

    // "line 0 0 0 -> 1 0 0 (r g b a)", "filled sphere 0 0 0 r 1 (...)", "wire cube 0 0 0 size 1 1 1 (...)"
    std::string describe() const;
};

class DebugDrawRecorder final : public DebugDraw {
public:
    void line(Vec3 from, Vec3 to, Color color) override;
    void sphere(Vec3 center, float radius, Color color, bool filled) override;
    void cube(Vec3 center, Vec3 size, Color color, bool filled) override;

    const std::vector<DebugShape>& shapes() const { return shapes_; }
    std::vector<DebugShape> shapesOf(DebugShape::Kind kind) const;
    void clear() { shapes_.clear(); }

private:
    std::vector<DebugShape> shapes_;
};

}  // namespace sb
