#pragma once
// The pointer and Esc on the stand-ins' screens. A full-screen ad or the review dialog takes
// every press while it is up (nothing below it can be pressed); banners take none.

#include "desktop/ui_canvas.h"
#include "platform/core/world.h"
#include "platform/input/pointer.h"

namespace app {

// True when a service screen is up and took the pointer this frame.
bool servicePointer(sb::World& world, const UiCanvas& canvas, const sb::PointerState& pointer);
// Esc closes a closable ad or dismisses the review dialog; true when it was theirs.
bool serviceEscape(sb::World& world);

}  // namespace app
