#include <cstdio>

#include "app/runs/headless_run.h"
#include "app/runs/layout_run.h"
#include "app/runs/replay_run.h"
#include "app/runs/screenshot_run.h"
#include "app/runs/script_run.h"
#include "app/runs/window_run.h"
#include "desktop/window/sdl_video.h"
#include "qa/check_scenes.h"
#include "startup/content_paths.h"
#include "startup/game_types.h"
#include "startup/options.h"

int main(int argc, char** argv) {
    app::registerGameTypes();
    app::Options options;
    if (auto code = app::parseOptions(argc, argv, options)) return *code;
    if (options.checkScenes) return app::runSceneCheck(options.sceneDir);
    if (options.checkLayout) return app::runLayoutCheck(options.sceneDir, app::contentDir(options));
    if (options.importReplays) return app::runReplayImports(options);
    if (!options.script.empty() && options.screenshot.empty()) return app::runScript(options);
    if (!options.screenshot.empty()) return app::runScreenshot(options);
    if (!options.headless && !app::displayAvailable()) {
        std::printf(
            "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open.\n"
            "  stuntbike --headless --level 1 --autoplay       rides level 1 without a window and prints the result\n"
            "  stuntbike --screenshot shot.png --at 5          draws the game offscreen and writes a picture\n"
            "Running headless instead%s.\n",
            !options.replay.empty() ? ": the replay plays back" : app::gameScenesExist(options) ? ": the riding bot rides a level" : "");
        options.headless = true;
        // Something worth watching: the bot rides the chosen (or first) level and says how it went.
        if (app::gameScenesExist(options) && options.scene.empty() && options.replay.empty()) {
            options.autoplay = true;
            options.printLog = true;
            if (options.level < 1) options.level = 1;
        }
    }
    if (options.headless && !options.replay.empty()) return app::runReplayHeadless(options);
    if (options.headless) return app::runHeadless(options);
    if (!options.replay.empty()) return app::runReplayWindow(options);
    return app::runWindow(options);
}
