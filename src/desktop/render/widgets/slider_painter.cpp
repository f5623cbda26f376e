/*
 * Paints a slider back to front: the dark track, the filled part over it, then the round handle.
 */
#include "desktop/render/widgets/slider_painter.h"

#include "desktop/slider_track.h"

namespace app {

void SliderPainter::paint(sb::SceneObject& object, const sb::ScreenRect::Box& box, UiFrame& frame) {
    auto* slider = object.findComponent<sb::Slider>();
    if (!slider || !slider->enabled()) return;
    float alpha = slider->interactable ? 1.0f : 0.5f;
    SliderTrack t = SliderTrack::of(box);
    // A box 200 x 40 at x 0 gives a handle of 32, left 16 and width 168, so a half-full slider has
    // its handle at 100.
    float at = t.xAt(sliderFraction(*slider));
    frame.fill({t.left, t.middleY - t.thickness / 2, t.width, t.thickness}, {0.12f, 0.13f, 0.16f, 0.85f * alpha});
    frame.fill({t.left, t.middleY - t.thickness / 2, at - t.left, t.thickness}, {1.0f, 0.62f, 0.1f, alpha});
    // A dragged handle grows by a tenth about its centre.
    bool dragged = frame.interaction && frame.interaction->dragged.get() == slider;
    float size = dragged ? t.handle * 1.1f : t.handle;
    frame.batch.quad(frame.disc, frame.pixels({at - size / 2, t.middleY - size / 2, size, size}), {}, {1, 1, 1, alpha});
}

}  // namespace app
