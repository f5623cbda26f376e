#pragma once
// The game in a window: 1280 x 720, resizable, F11 for fullscreen, sound when the machine
// has a device, until the window is closed or the game quits.

#include "replay/ride_replay.h"
#include "startup/options.h"

namespace app {

// With a replay (--replay), the replay rides: the options are its playback's.
int runWindow(const Options& options, const Replay* replay = nullptr);

}  // namespace app
