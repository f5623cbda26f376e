#pragma once
// Esc (and a controller's Back or Start) presses the topmost active, interactable button
// that leads back: one bound to an operation whose name says back, close, cancel, pause or
// resume. On a ride that pauses; on the pause panel it resumes; in menus it goes back.

#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace app {

sb::Button* escapeButton(sb::World& world);
// Presses it; false when the screen has none.
bool pressEscape(sb::World& world);

}  // namespace app
