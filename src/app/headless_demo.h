#pragma once
// A headless run of a small scene that counts down in game time and prints the log.

#include "app/options.h"

namespace app {

int runHeadlessDemo(const Options& options);

}  // namespace app
