/*
 * Works out a rectangle from its parent's: each box first asks the nearest ancestor that has a
 * ScreenRect, passing over those without one, and falls back to the canvas.
 */
#include "platform/ui/screen_rect.h"

namespace sb {

ScreenRect::Box ScreenRect::boxIn(const Box& canvas) const {
    Box parent = canvas;
    for (SceneObject* p = object().parent(); p; p = p->parent()) {
        if (auto* r = p->findComponent<ScreenRect>()) {
            parent = r->boxIn(canvas);
            break;
        }
    }
    float ax0 = parent.x + anchorMin.x * parent.width, ay0 = parent.y + anchorMin.y * parent.height;
    float ax1 = parent.x + anchorMax.x * parent.width, ay1 = parent.y + anchorMax.y * parent.height;
    // With anchors 0 and 1 in a parent 1280 wide, a size of -40 gives a width of 1240 and, with a
    // centred pivot and no offset, an x of 20.
    float w = size.x + (ax1 - ax0), h = size.y + (ay1 - ay0);
    float px = ax0 + (ax1 - ax0) * pivot.x + offset.x, py = ay0 + (ay1 - ay0) * pivot.y + offset.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

void ScreenRect::describe(Describe<ScreenRect>& d) {
    d.field("anchorMin", &ScreenRect::anchorMin)
        .field("anchorMax", &ScreenRect::anchorMax)
        .field("pivot", &ScreenRect::pivot)
        .field("offset", &ScreenRect::offset)
        .field("size", &ScreenRect::size);
}
}  // namespace sb
