/*
 * Lines of the debug text service are stacked downwards from the top left over one strip, and
 * nothing is drawn without the service or without lines.
 */
#include "desktop/render/overlays/debug_text_painter.h"

#include "platform/ui/debug_text.h"

namespace app {

void DebugTextPainter::paint(sb::World& world, UiFrame& frame) {
    auto* debug = world.service<sb::DebugText>();
    if (!debug) return;
    auto lines = debug->texts();
    if (lines.empty()) return;
    const auto& c = frame.canvas.box;
    constexpr float lineHeight = 20, margin = 8;
    float top = c.y + c.height - margin;
    // The strip grows with the lines: three give a height of 66, and the 3 taken off each row
    // below splits the extra 6 evenly above and below the text.
    frame.fill({c.x + margin, top - lineHeight * float(lines.size()) - 6, 620, lineHeight * float(lines.size()) + 6}, {0, 0, 0, 0.5f});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        sb::ScreenRect::Box row{c.x + margin + 6, top - lineHeight * float(i + 1) - 3, 608, lineHeight};
        frame.text(lines[i], row, 15, {0.85f, 1.0f, 0.85f, 1}, false, TextWrapAlign::Left);
    }
}

}  // namespace app
