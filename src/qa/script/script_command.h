#pragma once
// `stuntbike --headless --script FILE`: plays a QA script and prints what failed.

#include <functional>

#include "platform/core/world.h"
#include "startup/options.h"

namespace app {

// What the executable adds to a script's run: `prepare` once the world and its stand-in services
// are there, before the first command (systems of the desktop back end); `finish` once the last
// command has run, with the world as the script left it (a picture of it). A code `finish`
// returns other than 0 becomes the run's when the script itself passed.
struct ScriptRunHooks {
    std::function<void(sb::World&)> prepare;
    std::function<int(sb::World&)> finish;
};

int runScriptCommand(const Options& options, const ScriptRunHooks& hooks = {});

}  // namespace app
