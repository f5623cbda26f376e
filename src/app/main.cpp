/*
 * Reads the command line, picks one run and returns that run's result as the exit code. The tests
 * go from the most specific run to the plain window, and the first match wins. Runs that need no
 * desktop are started before the module is loaded, so they work where it is missing; for the
 * others a failed load ends the process with 1. Where no display is found, the options are
 * rewritten and the headless runs take over.
 */
#include <cstdio>

#include "app/desktop_runs.h"
#include "app/runs/board_run.h"
#include "app/runs/headless_heap.h"
#include "app/runs/headless_run.h"
#include "app/runs/replay_run.h"
#include "qa/check_scenes.h"
#include "startup/game_types.h"
#include "startup/options.h"

namespace {

// The desktop back end's runs, or a message and null.
const app::DesktopRuns* desktop() {
    std::string error;
    const app::DesktopRuns* runs = app::desktopRuns(error);
    if (!runs) std::fprintf(stderr, "stuntbike: %s\n", error.c_str());
    return runs;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before every run, because scene files are built into objects of the registered types.
    app::registerGameTypes();
    app::Options options;
    // This tests whether a code is present, not its value, so a returned 0 also ends the process.
    if (auto code = app::parseOptions(argc, argv, options)) return *code;
    if (options.checkScenes) return app::runSceneCheck(options.sceneDir);
    if (options.importReplays) return app::runReplayImports(options);
    if (options.boardSync) return app::runBoardSync(options);
    // A headless run needs nothing of the desktop back end; everything else here does.
    bool needsDesktop = options.checkLayout || !options.script.empty() || !options.screenshot.empty() || !options.headless;
    // The headless option alone is not enough: with a screenshot or script asked for as well, the
    // module is still needed.
    if (!needsDesktop) {
        app::prepareHeadlessHeap();
        return options.replay.empty() ? app::runHeadless(options) : app::runReplayHeadless(options);
    }
    const app::DesktopRuns* runs = desktop();
    if (!runs) return 1;
    if (options.checkLayout) return runs->layoutCheck(options.sceneDir, options.contentDir);
    // When both a script and a screenshot are given, the screenshot run takes them.
    if (!options.script.empty() && options.screenshot.empty()) return runs->script(options);
    if (!options.screenshot.empty()) return runs->screenshot(options);
    if (!options.headless && !runs->displayAvailable()) {
        std::printf(
            "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open.\n"
            "  stuntbike --headless --level 1 --autoplay       rides level 1 without a window and prints the result\n"
            "  stuntbike --screenshot shot.png --at 5          draws the game offscreen and writes a picture\n"
            "Running headless instead%s.\n",
            app::gameScenesExist(options) ? ": the riding bot rides a level" : "");
        // From here on the returns below choose the headless runs, a replay before a ride.
        options.headless = true;
        // Something worth watching: the bot rides the chosen (or first) level and says how it went.
        if (app::gameScenesExist(options) && options.scene.empty()) {
            // With autoplay set, runHeadless referees a ride and its exit code tells whether the
            // bike finished; without it the world just runs for the given seconds. A level of 0
            // becomes 1, while 3 stays 3.
            options.autoplay = true;
            options.printLog = true;
            if (options.level < 1) options.level = 1;
        }
    }
    if (options.headless && !options.replay.empty()) return app::runReplayHeadless(options);
    if (options.headless) return app::runHeadless(options);
    if (!options.replay.empty()) return runs->replayWindow(options);
    return runs->window(options);
}
