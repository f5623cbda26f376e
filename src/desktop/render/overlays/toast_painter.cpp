/*
 * The toast service's current message is drawn as a centred strip whose opacity follows from its
 * age.
 */
#include "desktop/render/overlays/toast_painter.h"

#include <algorithm>

#include "platform/ui/toast.h"

namespace app {

void ToastPainter::paint(sb::World& world, UiFrame& frame) {
    auto* toast = world.service<sb::Toast>();
    if (!toast) return;
    double now = world.realTime();
    auto message = toast->current(now);
    if (!message || message->text.empty()) return;
    double age = now - message->shownAt, left = message->seconds - age;
    // The nearer end of the message's time sets the fade: for a 2 s toast, age 0.1 gives 0.5 and
    // age 1.95 gives 0.25.
    float fade = static_cast<float>(std::clamp(std::min(age, left) / 0.2, 0.0, 1.0));
    const auto& c = frame.canvas.box;
    // Narrow canvases keep 40 free on each side: a width of 800 gives a strip of 720.
    float width = std::min(760.0f, c.width - 80), height = 64;
    sb::ScreenRect::Box box{c.x + (c.width - width) / 2, c.y + 110, width, height};
    frame.fill(box, {0.05f, 0.05f, 0.06f, 0.82f * fade});
    frame.text(message->text, box, 26, {1, 1, 1, fade});
}

}  // namespace app
