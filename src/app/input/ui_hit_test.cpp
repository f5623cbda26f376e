/*
 * Finds the button or slider under a pointer. A walk over the drawn roots picks the topmost object
 * that catches the point, then a climb through its parents finds the nearest active control; an
 * image with none above it yields an empty hit and so hides controls beneath.
 */
#include "app/input/ui_hit_test.h"

#include <algorithm>

#include "app/scene_roots.h"
#include "app/slider_track.h"

namespace app {

namespace {

bool catchesPointer(const sb::SceneObject& o) {
    if (o.getComponent<sb::Button>() || o.getComponent<sb::Slider>()) return true;
    auto* image = o.getComponent<sb::Image>();
    return image && image->enabled() && image->color.a > 0;
}

void walk(sb::SceneObject& o, const sb::ScreenRect::Box& canvas, sb::Vec2 p, sb::SceneObject*& top) {
    if (!o.activeInHierarchy() || o.isBeingDestroyed()) return;
    // Parents are tested before children and a later match overwrites an earlier one, so the last
    // in walk order wins.
    if (auto* rect = o.getComponent<sb::ScreenRect>())
        if (catchesPointer(o) && rect->boxIn(canvas).contains(p)) top = &o;
    for (sb::SceneObject* c : o.transform().children()) walk(*c, canvas, p, top);
}

}  // namespace

UiHit hitTest(sb::World& world, const sb::ScreenRect::Box& canvas, sb::Vec2 point) {
    sb::SceneObject* top = nullptr;
    for (sb::SceneObject* root : drawnRoots(world)) walk(*root, canvas, point, top);
    UiHit hit;
    for (sb::SceneObject* o = top; o; o = o->parent()) {
        if (auto* b = o->getComponent<sb::Button>(); b && b->isActiveAndEnabled()) {
            hit.button = b;
            break;
        }
        if (auto* s = o->getComponent<sb::Slider>(); s && s->isActiveAndEnabled()) {
            hit.slider = s;
            if (auto* rect = o->getComponent<sb::ScreenRect>()) hit.sliderBox = rect->boxIn(canvas);
            break;
        }
    }
    return hit;
}

// With a range of 2 to 10, a fraction of 0.25 gives 2 + 0.25 * 8 = 4.
float sliderValueAt(const sb::Slider& slider, const sb::ScreenRect::Box& box, float x) {
    return slider.minValue + SliderTrack::of(box).fractionAt(x) * (slider.maxValue - slider.minValue);
}

}  // namespace app
