/*
 * Axis-aligned box arithmetic on a centre and half-extents: growing and transforming work on min
 * and max corners, then rebuild through fromMinMax, which keeps extents non-negative.
 */
#include "platform/drawables/bounds.h"

#include <algorithm>
#include <glm/mat4x4.hpp>

namespace sb {

// The corners may be swapped on any axis: (2, 0, 0) and (0, 4, 0) give centre (1, 2, 0), extents
// (1, 2, 0).
Bounds Bounds::fromMinMax(Vec3 min, Vec3 max) {
    Vec3 lo = glm::min(min, max), hi = glm::max(min, max);
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

float Bounds::largestExtent() const { return std::max({extents.x, extents.y, extents.z}); }

bool Bounds::contains(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// A default box is a point at the origin, not an empty box, so growing one keeps the origin
// inside.
void Bounds::encapsulate(Vec3 point) { *this = fromMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::encapsulate(const Bounds& other) { *this = fromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max())); }

// A negative margin shrinks the box, at most down to its centre: extent 1 with margin -3 gives 0.
void Bounds::expand(float margin) { extents = glm::max(extents + Vec3(margin), Vec3(0)); }

Bounds transformBounds(const glm::mat4& matrix, const Bounds& local) {
    Vec3 lo{0}, hi{0};
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: 5 is +x, -y, +z.
        Vec3 corner = local.center + Vec3(i & 1 ? local.extents.x : -local.extents.x, i & 2 ? local.extents.y : -local.extents.y,
                                          i & 4 ? local.extents.z : -local.extents.z);
        Vec3 p = Vec3(matrix * glm::vec4(corner, 1));
        // The first corner seeds both limits; otherwise the origin would always be included.
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return Bounds::fromMinMax(lo, hi);
}

void FieldCodec<Bounds>::read(Bounds& f, const nlohmann::json& v, FieldReader& r) {
    if (!v.is_object() || !v.contains("center") || !v.contains("extents"))
        detail::wrongType("a box {\"center\": [x, y, z], \"extents\": [x, y, z]}", v);
    for (auto& [key, _] : v.items())
        if (key != "center" && key != "extents") throw FieldError("a box has only \"center\" and \"extents\", not \"" + key + "\"");
    // Read into a local, so a throw leaves f unchanged.
    Bounds b;
    FieldCodec<Vec3>::read(b.center, v["center"], r);
    FieldCodec<Vec3>::read(b.extents, v["extents"], r);
    if (b.extents.x < 0 || b.extents.y < 0 || b.extents.z < 0) throw FieldError("a box's extents cannot be negative");
    f = b;
}

std::string FieldCodec<Bounds>::text(const Bounds& f) {
    return "center " + FieldCodec<Vec3>::text(f.center) + " extents " + FieldCodec<Vec3>::text(f.extents);
}

}  // namespace sb
