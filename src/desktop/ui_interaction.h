#pragma once
// What the pointer is doing to the widgets: the button held down, the slider dragged and the
// button it rests on. Input writes it, drawing shows it (the pressed look, tooltips).

#include "platform/core/handle.h"
#include "platform/ui/button.h"

namespace app {

struct UiInteraction {
    sb::Ref<sb::Button> pressed;  // went down on it and still held
    bool pressedInside = false;   // the pointer is over it now: a release here presses
    sb::Ref<sb::Slider> dragged;
    sb::Ref<sb::Button> hovered;  // under the pointer (a mouse: touch has no hover)
    double hoveredSince = 0;      // real time
};

}  // namespace app
