/*
 * Each touch zone gets a disc and a label while the shared riding state says the controls are
 * shown.
 */
#include "desktop/render/overlays/touch_controls_painter.h"

#include "desktop/input/touch_riding.h"

namespace app {

void TouchControlsPainter::paint(sb::World&, UiFrame& frame) {
    if (!state_.shown) return;
    for (const TouchZone& z : touchZones(frame.canvas.box)) {
        bool on = held(state_.held, z.control);
        // The batch takes pixels, so the zone's canvas box is converted here, while the text call
        // takes the canvas box directly.
        frame.batch.quad(frame.disc, frame.pixels(z.box), {}, on ? glm::vec4(1, 0.7f, 0.2f, 0.75f) : glm::vec4(0, 0, 0, 0.35f));
        frame.text(z.label, z.box, z.box.height * 0.22f, {1, 1, 1, on ? 1.0f : 0.8f}, true);
    }
}

}  // namespace app
