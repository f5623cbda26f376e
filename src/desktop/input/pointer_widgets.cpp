#include "desktop/input/pointer_widgets.h"

#include "desktop/input/ui_hit_test.h"

namespace app {

void PointerWidgets::update(sb::World& world, const UiCanvas& canvas, const sb::PointerState& pointer) {
    sb::Vec2 at = canvas.fromWindow(pointer.position);
    if (pointer.wentDown) {
        UiHit hit = hitTest(world, canvas.box, at);
        interaction_.pressed = hit.button && hit.button->canBePressed() ? hit.button : nullptr;
        interaction_.dragged = hit.slider && hit.slider->interactable ? hit.slider : nullptr;
        sliderBox_ = hit.sliderBox;
    }
    if (sb::Button* b = interaction_.pressed.get()) interaction_.pressedInside = hitTest(world, canvas.box, at).button == b;
    if (sb::Slider* s = interaction_.dragged.get(); s && (pointer.held || pointer.wentUp))
        s->setValue(sliderValueAt(*s, sliderBox_, at.x));
    if (pointer.wentUp || !pointer.held) {
        sb::Button* b = interaction_.pressed.get();
        bool inside = interaction_.pressedInside;
        interaction_ = {};
        // The press may load a scene or hide this very button: it runs last.
        if (pointer.wentUp && b && inside && b->canBePressed()) b->press();
    }
}

}  // namespace app
