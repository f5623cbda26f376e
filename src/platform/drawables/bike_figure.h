#pragma once
// A motorbike and its rider built from simple solids around the bike's own wheels: tyres
// with spokes that turn with the wheel bodies, a frame, fork and swingarm between the axles,
// a seat and tank, and a rider in a helmet whose hands reach the bars. On the chassis object;
// the wheels are its own fields, or else the motorbike controller's on the same object.

#include "platform/drawables/drawable.h"

namespace sb {

class BikeFigure : public Drawable {
    SB_COMPONENT(BikeFigure)
public:
    ObjectRef frontWheel;  // empty: the motorbike controller's
    ObjectRef rearWheel;
    float wheelRadius = 0;  // 0: from the wheels' circle colliders (else 0.35)
    float wheelWidth = 0.22f;
    Color frameColor{0.85f, 0.12f, 0.1f, 1};
    Color tyreColor{0.08f, 0.08f, 0.09f, 1};
    Color riderColor{0.14f, 0.2f, 0.55f, 1};
    Color helmetColor{1.0f, 0.84f, 0.1f, 1};
    bool rider = true;
    // 1 solid; less, see-through (a ghost's figure). Set by code, not kept in scene files.
    float opacity = 1;

    // Where the figure's parts are, in the chassis' own space (z forward, y up).
    struct Layout {
        Vec3 rearAxle{0}, frontAxle{0};
        float radius = 0.35f;
        bool valid = false;
    };
    Layout layout() const;
    // The wheels' objects, or null: valid until destroyed at the end of a frame.
    SceneObject* front() const;
    SceneObject* rear() const;

    DrawableKind kind() const override { return DrawableKind::Mesh; }
    Bounds worldBounds() const override;

    static void describe(Describe<BikeFigure>& d);
};

}  // namespace sb
