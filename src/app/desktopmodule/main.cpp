// The desktop back end's module (app/desktop_runs.h): its entry point hands out its runs.
#include "app/desktop_runs.h"
#include "app/runs/layout_run.h"
#include "app/runs/replay_run.h"
#include "app/runs/screenshot_run.h"
#include "app/runs/script_run.h"
#include "app/runs/window_run.h"
#include "desktop/window/sdl_video.h"

// C linkage keeps the name unmangled, so that dlsym finds it by its plain spelling.
extern "C" __attribute__((visibility("default"))) const app::DesktopRuns* stuntbikeDesktopRuns() {
    // The order must follow the fields of DesktopRuns: several share one signature, so two swapped
    // entries would still compile. Being static, the table outlives the call.
    static const app::DesktopRuns runs{app::runLayoutCheck,
                                       app::runScript,
                                       app::runScreenshot,
                                       app::displayAvailable,
                                       [](const app::Options& options) { return app::runWindow(options); },
                                       app::runReplayWindow};
    return &runs;
}
