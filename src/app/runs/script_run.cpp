/*
 * Builds the hooks that put screen steering and control names into a script's world, and runs
 * scripts with them.
 */
#include "app/runs/script_run.h"

#include "app/screen_rules.h"
#include "desktop/input/screen_steering.h"
#include "desktop/input/way_back_controls.h"

namespace app {

ScriptRunHooks desktopScriptHooks() {
    ScriptRunHooks hooks;
    hooks.prepare = [](sb::World& world) {
        // The canvas has a fixed size, as there is no window to ask.
        world.addSystem(std::make_unique<ScreenSteering>(world, steeringHints(), [] { return UiCanvas::forWindow(1280, 720); }));
        provideControlNames(world);  // the ride's hints read as in the window
    };
    return hooks;
}

int runScript(const Options& options) { return runScriptCommand(options, desktopScriptHooks()); }

}  // namespace app
