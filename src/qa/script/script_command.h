#pragma once
// `stuntbike --headless --script FILE`: plays a QA script and prints what failed.

#include "startup/options.h"

namespace app {

int runScriptCommand(const Options& options);

}  // namespace app
