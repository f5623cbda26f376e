#pragma once
// The game in a window: 1280 x 720, resizable, F11 for fullscreen, sound when the machine
// has a device, until the window is closed or the game quits.

#include "startup/options.h"

namespace app {

int runWindow(const Options& options);

}  // namespace app
