#pragma once
// What the pointer is doing to the widgets: the button held down and the slider dragged.
// Input writes it, drawing shows it (the pressed look).

#include "platform/core/handle.h"
#include "platform/ui/button.h"

namespace app {

struct UiInteraction {
    sb::Ref<sb::Button> pressed;  // went down on it and still held
    bool pressedInside = false;   // the pointer is over it now: a release here presses
    sb::Ref<sb::Slider> dragged;
};

}  // namespace app
