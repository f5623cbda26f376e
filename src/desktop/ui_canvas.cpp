/*
 * Derives scale and canvas size from the window's pixels: 1600 x 720 gives scale 1 and a canvas
 * 1600 wide.
 */
#include "desktop/ui_canvas.h"

#include <algorithm>

namespace app {

UiCanvas UiCanvas::forWindow(int pixelWidth, int pixelHeight) {
    UiCanvas c;
    // At least one pixel, since the scale is a divisor.
    c.pixelWidth = std::max(pixelWidth, 1);
    c.pixelHeight = std::max(pixelHeight, 1);
    c.scale = std::min(float(c.pixelWidth) / sb::ScreenRect::kReferenceWidth, float(c.pixelHeight) / sb::ScreenRect::kReferenceHeight);
    c.box = {0, 0, float(c.pixelWidth) / c.scale, float(c.pixelHeight) / c.scale};
    return c;
}

}  // namespace app
