#include "app/runs/screenshot_run.h"

#include <cstdio>
#include <stdexcept>

#include "app/runs/draw_system.h"
#include "app/runs/script_run.h"
#include "desktop/input/way_back_controls.h"
#include "desktop/render/png_file.h"
#include "desktop/window/gl_window.h"
#include "desktop/window/sdl_video.h"
#include "platform/core/log.h"
#include "qa/autoplay/autoplay_system.h"
#include "qa/script/script_command.h"
#include "replay/game_start.h"
#include "replay/ghost_rider.h"
#include "replay/log_printer.h"
#include "replay/world_ghost.h"

namespace app {

namespace {
constexpr double kStep = 1.0 / 60.0;

// Draws one more frame and writes it.
int writePicture(sb::World& world, DrawSystem& drawing, OffscreenTarget& target, const Options& options) {
    drawing.enabled = true;
    world.frame(kStep);
    auto pixels = target.readPixels();
    if (std::string e = writePng(options.screenshot, pixels, target.width(), target.height()); !e.empty()) {
        std::fprintf(stderr, "stuntbike: %s\n", e.c_str());
        return 1;
    }
    std::printf("wrote %s (%dx%d, %s at %.2f s)\n", options.screenshot.c_str(), target.width(), target.height(),
                world.scenes().activeName().c_str(), world.realTime());
    return 0;
}

int pictureOfRun(const Options& options) {
    GhostRider::RunFinder ghost;
    if (options.worldGhost) {
        WorldGhost world = fetchWorldGhost(options);
        std::printf("%s\n", world.line.c_str());
        if (world.replay) ghost = worldGhostFinder(std::move(*world.replay));
    }
    GameStart game = startGame(options);
    if (!game.error.empty()) {
        std::fprintf(stderr, "stuntbike: %s\n", game.error.c_str());
        return 1;
    }
    sb::World& world = *game.world;
    int code = 0;
    try {
        Renderer renderer(options.contentDir, options.debugDraw);
        OffscreenTarget target(options.width, options.height);
        provideControlNames(world);  // the ride's hints read as in the window
        if (options.autoplay) world.addSystem(autoplayFor(world, options));
        world.addSystem(std::make_unique<GhostRider>(world, options.flow == LevelFlow::Rider ? 1 : 0,
                                                     ghost ? std::move(ghost) : keptBestRunFinder(world)));
        auto& drawing = world.addSystem(std::make_unique<DrawSystem>(world, renderer, target));
        // Frames of game time up to the moment asked for (real time where the game is
        // paused), drawing only the last. The start scene goes live at the end of the first
        // frame, so the drawn frame is never earlier than the one after that: --at 0 shows
        // the scene's first frame rather than the empty world before it.
        drawing.enabled = false;
        int frames = std::max(1, static_cast<int>(std::lround(options.at / kStep)));
        for (int i = 1; i < frames || !world.scenes().active(); ++i) {
            if (!world.scenes().active() && !world.scenes().hasPendingLoad()) throw std::runtime_error("the start scene did not load");
            world.frame(kStep);
        }
        code = writePicture(world, drawing, target, options);
        game.world.reset();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stuntbike: %s\n", e.what());
        code = 1;
    }
    return code;
}

// A QA script played headless, and a picture of the screen it leaves.
int pictureOfScript(const Options& options) {
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<OffscreenTarget> target;
    DrawSystem* drawing = nullptr;
    ScriptRunHooks hooks = desktopScriptHooks();
    hooks.prepare = [&, steer = hooks.prepare](sb::World& world) {
        steer(world);
        renderer = std::make_unique<Renderer>(options.contentDir, options.debugDraw);
        target = std::make_unique<OffscreenTarget>(options.width, options.height);
        drawing = &world.addSystem(std::make_unique<DrawSystem>(world, *renderer, *target));
        drawing->enabled = false;
    };
    hooks.finish = [&](sb::World& world) { return writePicture(world, *drawing, *target, options); };
    try {
        return runScriptCommand(options, hooks);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stuntbike: %s\n", e.what());
        return 1;
    }
}

}  // namespace

int runScreenshot(const Options& options) {
    LogPrinter printer(false);
    if (std::string error = startVideo(true); !error.empty()) {
        std::fprintf(stderr, "stuntbike: cannot start offscreen video: %s\n", error.c_str());
        return 1;
    }
    std::string error;
    auto window = GlWindow::open({"Stuntbike", options.width, options.height, false, false}, error);
    if (!window) {
        std::fprintf(stderr, "stuntbike: %s\n", error.c_str());
        stopVideo();
        return 1;
    }
    int code = options.script.empty() ? pictureOfRun(options) : pictureOfScript(options);
    window.reset();
    stopVideo();
    return code;
}

}  // namespace app
