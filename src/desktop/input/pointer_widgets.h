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
    // Once per frame in the input phase, with the pointer as it is this frame.
    void update(sb::World& world, const UiCanvas& canvas, const sb::PointerState& pointer);
    const UiInteraction& interaction() const { return interaction_; }

private:
    UiInteraction interaction_;
    sb::ScreenRect::Box sliderBox_{};
};

}  // namespace app
