/*
 * Finds the live button or slider that a canvas point reaches, and turns a position on a slider's
 * track into a value.
 */
#include "desktop/input/ui_hit_test.h"

#include <algorithm>

#include "desktop/scene_roots.h"
#include "desktop/slider_track.h"

namespace app {

namespace {

bool catchesPointer(const sb::SceneObject& o) {
    if (o.findComponent<sb::Button>() || o.findComponent<sb::Slider>()) return true;
    // A fully transparent or disabled image lets the pointer through.
    auto* image = o.findComponent<sb::Image>();
    return image && image->enabled() && image->color.a > 0;
}

}  // namespace

UiHit hitTest(sb::World& world, const sb::ScreenRect::Box& canvas, sb::Vec2 point) {
    sb::SceneObject* top = nullptr;
    // Later objects are drawn over earlier ones, so the search runs to the end and the last match
    // wins.
    for (sb::SceneObject* root : drawnRoots(world))
        forEachLiveInDrawingOrder(*root, [&](sb::SceneObject& o) {
            if (auto* rect = o.findComponent<sb::ScreenRect>())
                if (catchesPointer(o) && rect->boxIn(canvas).contains(point)) top = &o;
        });
    UiHit hit;
    // A widget that is not live is passed over and the climb goes on; with none found the hit
    // stays empty.
    for (sb::SceneObject* o = top; o; o = o->parent()) {
        if (auto* b = o->findComponent<sb::Button>(); b && b->isLive()) {
            hit.button = b;
            break;
        }
        if (auto* s = o->findComponent<sb::Slider>(); s && s->isLive()) {
            hit.slider = s;
            if (auto* rect = o->findComponent<sb::ScreenRect>()) hit.sliderBox = rect->boxIn(canvas);
            break;
        }
    }
    return hit;
}

float sliderValueAt(const sb::Slider& slider, const sb::ScreenRect::Box& box, float x) {
    return slider.minValue + SliderTrack::of(box).fractionAt(x) * (slider.maxValue - slider.minValue);
}

}  // namespace app
