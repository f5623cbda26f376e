#pragma once
// Where a widget sits on screen. Positions are in reference pixels of a 1280 x 720 canvas that
// the window scales to its own size; anchors are fractions of the parent rectangle.

#include "platform/core/engine.h"

namespace sb {

class ScreenRect : public Component {
    SB_COMPONENT(ScreenRect)
public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;

    Vec2 anchorMin{0.5f, 0.5f};  // (0,0) bottom-left of the parent, (1,1) top-right
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset{0};       // from the anchors' reference point to the pivot
    Vec2 size{100, 100};  // grows with the anchors' span when they differ

    struct Box {
        float x, y, width, height;  // bottom-left corner and size, reference pixels
        bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    };
    // The rectangle within the canvas, following parent rectangles up the hierarchy.
    Box box() const { return boxIn({0, 0, kReferenceWidth, kReferenceHeight}); }
    // The same within a canvas of another shape: a window wider than 16:9 shows a canvas
    // wider than the reference, so that corner-anchored widgets reach the corners.
    Box boxIn(const Box& canvas) const;

    static void describe(Describe<ScreenRect>& d);
};

}  // namespace sb
