#pragma once
// An axis-aligned box in world space: a centre and half-extents, as drawing and framing read it.

#include <string>

#include "platform/core/field_types.h"
#include "platform/core/values.h"

namespace sb {

struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  // half the size along each axis, never negative

    static Bounds fromMinMax(Vec3 min, Vec3 max);
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    float largestExtent() const;
    bool contains(Vec3 p) const;

    // Grows the box just enough to hold a point or another box.
    void encapsulate(Vec3 point);
    void encapsulate(const Bounds& other);
    // Widens every side by a margin.
    void expand(float margin);

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// The box around a local box after a placement: every corner goes through the matrix.
Bounds transformBounds(const glm::mat4& matrix, const Bounds& local);

// Scene files write a box as {"center": [x, y, z], "extents": [x, y, z]}.
template <>
struct FieldCodec<Bounds> {
    static std::string name() { return "box"; }
    static void read(Bounds& f, const nlohmann::json& v, FieldReader& r);
    static void copy(Bounds& d, const Bounds& s, const CloneMap&) { d = s; }
    static std::string text(const Bounds& f);
};

}  // namespace sb
