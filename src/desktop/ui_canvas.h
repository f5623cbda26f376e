#pragma once
// How the 1280 x 720 reference canvas of the screen rectangles maps onto a window. The
// canvas scales uniformly by the smaller of the two ratios, so nothing is cut off; on a window
// of another shape the canvas grows along the longer side and corner anchors reach corners.

#include "platform/core/values.h"
#include "platform/ui/screen_rect.h"

namespace app {

struct UiCanvas {
    int pixelWidth = 1280, pixelHeight = 720;
    float scale = 1;          // window pixels per reference pixel
    sb::ScreenRect::Box box;  // the canvas in reference pixels

    static UiCanvas forWindow(int pixelWidth, int pixelHeight);
    // A reference-pixel box in window pixels, bottom-left origin.
    sb::ScreenRect::Box toPixels(const sb::ScreenRect::Box& b) const {
        return {b.x * scale, b.y * scale, b.width * scale, b.height * scale};
    }
    // A window point (pixels from the top-left, as SDL reports) in reference pixels.
    sb::Vec2 fromWindow(sb::Vec2 p) const { return {p.x / scale, (float(pixelHeight) - p.y) / scale}; }
};

}  // namespace app
