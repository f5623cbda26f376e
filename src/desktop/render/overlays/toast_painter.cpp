/*
 * Paints the toast service's current message, sizing the strip to the text before drawing it. The
 * text is measured twice: line by line without wrapping for the width, then whole and wrapped at
 * that width for the height. Texts are measured in pixels, so results are divided by the canvas
 * scale to get canvas units.
 */
#include "desktop/render/overlays/toast_painter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/ui/toast.h"

namespace app {

void ToastPainter::paint(sb::World& world, UiFrame& frame) {
    auto* toast = world.service<sb::Toast>();
    if (!toast) return;
    double now = world.realTime();
    auto message = toast->current(now);
    if (!message || message->text.empty()) return;
    double age = now - message->shownAt, left = message->seconds - age;
    // The nearer end of the message's life sets the fade: for a 3 second toast, ages 0.1 and 2.9
    // both give 0.5.
    float fade = static_cast<float>(std::clamp(std::min(age, left) / 0.2, 0.0, 1.0));
    const auto& c = frame.canvas.box;
    // A long toast (a link's address) widens to its longest line, up to the canvas, then wraps:
    // the box holds its lines.
    int size = int(std::lround(26 * frame.canvas.scale));
    float widest = c.width - 80, width = std::min(760.0f, widest), height = 64;
    std::string_view rest = message->text;
    while (!rest.empty()) {
        std::string_view line = rest.substr(0, rest.find('\n'));
        // Drops the line and its newline; the min covers the last line, which has none, and lets
        // the loop end.
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        if (const GlTexture* t = frame.texts.get(std::string(line), size, false, 0, TextWrapAlign::Center))
            width = std::clamp(float(t->width()) / frame.canvas.scale + 48, width, widest);
    }
    if (const GlTexture* t = frame.texts.get(message->text, size, false, int(frame.pixels({0, 0, width, 1}).width), TextWrapAlign::Center))
        height = std::max(height, float(t->height()) / frame.canvas.scale + 24);
    sb::ScreenRect::Box box{c.x + (c.width - width) / 2, c.y + 110, width, height};
    frame.fill(box, {0.05f, 0.05f, 0.06f, 0.82f * fade});
    frame.text(message->text, box, 26, {1, 1, 1, fade});
}

}  // namespace app
