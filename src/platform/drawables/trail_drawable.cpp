/*
 * Records where the object has been, at most one point per late step, and reports the box around
 * that ribbon. Old points go before a new one is judged, so an object at rest whose trail has run
 * out starts again with one point.
 */
#include "platform/drawables/trail_drawable.h"

#include <algorithm>

namespace sb {

void TrailDrawable::onLateStep() {
    double now = world().gameTime();
    std::erase_if(points_, [&](const Point& p) { return now - p.bornAt > time; });
    Vec3 here = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) points_.push_back({here, now});
}

Bounds TrailDrawable::worldBounds() const {
    // Starts from the object because the newest point may lag it by up to minVertexDistance.
    Bounds b{transform().position(), Vec3(0)};
    for (const Point& p : points_) b.encapsulate(p.position);
    b.expand(std::max(startWidth, endWidth) * 0.5f);
    return b;
}

void TrailDrawable::describe(Describe<TrailDrawable>& d) {
    d.field("time", &TrailDrawable::time)
        .field("startWidth", &TrailDrawable::startWidth)
        .field("endWidth", &TrailDrawable::endWidth)
        .field("minVertexDistance", &TrailDrawable::minVertexDistance)
        .field("color", &TrailDrawable::color)
        .field("endColor", &TrailDrawable::endColor);
    d.op("Clear", &TrailDrawable::Clear);
}
}  // namespace sb
