#pragma once
// A ribbon left behind a moving object: the positions it passed through in the last `time`
// seconds of game time, narrowing from `startWidth` at the object to `endWidth` at the tail.

#include <vector>

#include "platform/drawables/drawable.h"

namespace sb {

class TrailDrawable : public Drawable {
    SB_COMPONENT(TrailDrawable)
public:
    float time = 0.5f;  // seconds a point stays on the trail
    float startWidth = 0.2f;
    float endWidth = 0;
    float minVertexDistance = 0.1f;  // the object must move this far before a new point
    Color color{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};

    struct Point {
        Vec3 position;
        double bornAt;  // game time
    };
    // Oldest first; the trail ends at the object's current position.
    const std::vector<Point>& points() const { return points_; }
    // Forgets the trail, for a teleport that must not leave a streak across the course.
    void Clear() { points_.clear(); }

    DrawableKind kind() const override { return DrawableKind::Trail; }
    Bounds worldBounds() const override;

    void onEnable() override { Clear(); }
    void onLateStep() override;

    static void describe(Describe<TrailDrawable>& d);

private:
    std::vector<Point> points_;
};

}  // namespace sb
