/*
 * Works out the box around an extruded outline and a hash that tells when its mesh must be
 * rebuilt. Both read the public fields afresh on each call and cache nothing, so code that edits a
 * field has nobody to notify.
 */
#include "platform/drawables/profile_drawable.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace sb {

Bounds ProfileDrawable::localBounds() const {
    if (points.empty()) return Bounds{};
    Vec3 lo = points.front(), hi = points.front();
    for (Vec3 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    float d = std::max(depth, 0.0f);
    // Points at heights 1 to 3 with depth 4 give a box from y -3 to 3.
    if (style == ProfileStyle::Ground) lo.y -= d;
    if (style == ProfileStyle::Band) {
        lo -= Vec3(d);
        hi += Vec3(d);
    }
    // The points' own x is replaced by the extrusion, centred on the object's x = 0.
    lo.x = -width / 2;
    hi.x = width / 2;
    return Bounds::fromMinMax(lo, hi);
}

Bounds ProfileDrawable::worldBounds() const { return transformBounds(transform().worldMatrix(), localBounds()); }

std::uint64_t ProfileDrawable::shapeStamp() const {
    // FNV-1a over everything the mesh is made of.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    // Whole points are hashed, x included, so an edit of x changes the stamp too. The two colours
    // are left out: a recolour alone keeps the stamp.
    for (Vec3 p : points) mix(&p, sizeof p);
    mix(&style, sizeof style);
    mix(&closed, sizeof closed);
    mix(&depth, sizeof depth);
    mix(&width, sizeof width);
    mix(&surfaceDepth, sizeof surfaceDepth);
    return h;
}

void ProfileDrawable::describe(Describe<ProfileDrawable>& d) {
    d.field("style", &ProfileDrawable::style)
        .field("points", &ProfileDrawable::points)
        .field("closed", &ProfileDrawable::closed)
        .field("depth", &ProfileDrawable::depth)
        .field("width", &ProfileDrawable::width)
        .field("color", &ProfileDrawable::color)
        .field("surfaceColor", &ProfileDrawable::surfaceColor)
        .field("surfaceDepth", &ProfileDrawable::surfaceDepth);
}
}  // namespace sb
