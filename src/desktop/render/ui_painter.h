#pragma once
// The 2D layer is drawn by small painters, one per kind of thing on screen. Widget painters
// draw one component of an object in its screen rectangle, in hierarchy order; overlay
// painters draw what services show over everything (toasts, ads, the debug text).

#include "desktop/render/ui_frame.h"
#include "platform/core/world.h"

namespace app {

class WidgetPainter {
public:
    virtual ~WidgetPainter() = default;
    virtual void paint(sb::SceneObject& object, const sb::ScreenRect::Box& box, UiFrame& frame) = 0;
};

class OverlayPainter {
public:
    virtual ~OverlayPainter() = default;
    virtual void paint(sb::World& world, UiFrame& frame) = 0;
};

}  // namespace app
