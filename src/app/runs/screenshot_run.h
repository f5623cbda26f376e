#pragma once
// One picture of the game, drawn offscreen with no display at all: the run plays headless to
// the given game time (or a QA script plays to its end), then draws that frame into a
// framebuffer of the asked size and writes it as a PNG.

#include "startup/options.h"

namespace app {

int runScreenshot(const Options& options);

}  // namespace app
