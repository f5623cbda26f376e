/*
 * Draws text at its final pixel size inside a box, centred vertically and aligned horizontally as
 * asked.
 */
#include "desktop/render/ui_frame.h"

#include <cmath>

namespace app {

void UiFrame::text(const std::string& s, const sb::ScreenRect::Box& referenceBox, float fontSize, glm::vec4 color, bool bold,
                   TextWrapAlign align) const {
    PixelRect box = pixels(referenceBox);
    // A font size of 20 at a canvas scale of 1.5 is rendered at 30 pixels, not stretched
    // afterwards.
    int size = static_cast<int>(std::lround(fontSize * canvas.scale));
    // The box's width is also the wrap width.
    const GlTexture* t = texts.get(s, size, bold, static_cast<int>(box.width), align);
    if (!t) return;
    float w = float(t->width()), h = float(t->height());
    float x = align == TextWrapAlign::Left ? box.x : align == TextWrapAlign::Right ? box.x + box.width - w : box.x + (box.width - w) / 2;
    float y = box.y + (box.height - h) / 2;
    // Whole pixels keep glyphs sharp.
    batch.quad(*t, {std::round(x), std::round(y), w, h}, {}, color);
}

}  // namespace app
