#pragma once
// `stuntbike --script FILE`: a QA script played headless with the desktop's screen steering in
// its world, so that its keys and window events steer the screens as a player's would (on a
// canvas of a 1280 x 720 window).

#include "qa/script/script_command.h"
#include "startup/options.h"

namespace app {

// The hooks of a script's run that a picture of it extends.
ScriptRunHooks desktopScriptHooks();
int runScript(const Options& options);

}  // namespace app
