/*
 * Turns one frame's pointer state into button presses and slider values. The widget hit when the
 * pointer goes down is kept in interaction_ and stays the target until the pointer comes up,
 * wherever it travels meanwhile. Hover is tracked apart from it, so clearing a finished press
 * leaves the hover and its start time standing.
 */
#include "desktop/input/pointer_widgets.h"

#include "desktop/input/ui_hit_test.h"

namespace app {

bool PointerWidgets::update(sb::World& world, const UiCanvas& canvas, const sb::PointerState& pointer, bool hover) {
    sb::Vec2 at = canvas.fromWindow(pointer.position);
    sb::Button* over = hover ? hitTest(world, canvas.box, at).button : nullptr;
    if (over != hovered_.get()) {
        hovered_ = over;
        hoveredSince_ = world.realTime();
    }
    if (pointer.wentDown) {
        UiHit hit = hitTest(world, canvas.box, at);
        interaction_.pressed = hit.button && hit.button->canBePressed() ? hit.button : nullptr;
        interaction_.dragged = hit.slider && hit.slider->interactable ? hit.slider : nullptr;
        sliderBox_ = hit.sliderBox;
    }
    if (sb::Button* b = interaction_.pressed.get()) interaction_.pressedInside = hitTest(world, canvas.box, at).button == b;
    // The release frame still sets the value, so the slider ends where the pointer came up.
    if (sb::Slider* s = interaction_.dragged.get(); s && (pointer.held || pointer.wentUp)) s->setValue(sliderValueAt(*s, sliderBox_, at.x));
    interaction_.hovered = hovered_;
    interaction_.hoveredSince = hoveredSince_;
    if (!pointer.wentUp && pointer.held) return false;
    sb::Button* b = interaction_.pressed.get();
    bool inside = interaction_.pressedInside;
    bool caught = b || interaction_.dragged;
    // Cleared before press(); b and inside were copied out for that.
    interaction_ = {};
    interaction_.hovered = hovered_;
    interaction_.hoveredSince = hoveredSince_;
    // The press may load a scene or hide this very button: it runs last.
    if (pointer.wentUp && b && inside && b->canBePressed()) b->press();
    return pointer.wentUp && caught;
}

}  // namespace app
