#pragma once
// Buttons and sliders under the pointer. A button presses when the pointer goes down on it
// and comes up on it again (sliding off cancels); a slider follows the pointer from the
// moment it went down on it until it comes up.

#include "desktop/ui_canvas.h"
#include "desktop/ui_interaction.h"
#include "platform/input/pointer.h"

namespace app {

class PointerWidgets {
public:
    // Once per frame in the input phase, with the pointer as it is this frame. True when the
    // pointer came up from a press that a button or slider took (pressed or slid off): a click
    // that was a widget's. `hover` says whether the pointer rests on things (a mouse; no finger).
    bool update(sb::World& world, const UiCanvas& canvas, const sb::PointerState& pointer, bool hover = false);
    const UiInteraction& interaction() const { return interaction_; }

private:
    UiInteraction interaction_;
    sb::ScreenRect::Box sliderBox_{};
    sb::Ref<sb::Button> hovered_;
    double hoveredSince_ = 0;
};

}  // namespace app
