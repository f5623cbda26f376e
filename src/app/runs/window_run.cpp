/*
 * Runs the game in a window from start to exit. It starts video, opens the window, takes in shared
 * replays and the world ghost, and then starts the game, whose world is given the systems that
 * read input, steer the screens, play sound and draw. The loop steps that world by paced time
 * until it asks to quit. Playing back a replay skips both the imports and the world ghost;
 * autoplay skips the imports.
 */
#include "app/runs/window_run.h"

#include <cstdio>

#include <SDL2/SDL.h>

#include "app/runs/draw_system.h"
#include "app/runs/frame_pacer.h"
#include "app/screen_rules.h"
#include "course/BoostHold.h"
#include "desktop/audio/audio_device.h"
#include "desktop/audio/sound_output.h"
#include "desktop/input/screen_steering.h"
#include "desktop/input/sdl_input.h"
#include "desktop/render/overlays/controls_painter.h"
#include "desktop/render/overlays/focus_painter.h"
#include "desktop/render/overlays/touch_controls_painter.h"
#include "desktop/service_screens/controls_editor.h"
#include "desktop/window/gl_window.h"
#include "desktop/window/sdl_video.h"
#include "platform/core/log.h"
#include "platform/input/controls_screen.h"
#include "qa/autoplay/autoplay_system.h"
#include "replay/game_start.h"
#include "replay/log_printer.h"
#include "replay/replay_imports.h"
#include "replay/ride_companions.h"
#include "replay/world_ghost.h"
#include "startup/game_world.h"

namespace app {

// The replay is borrowed and has to outlive the call; null means ordinary play.
int runWindow(const Options& options, const Replay* replay) {
    LogPrinter printer(true);
    if (std::string error = startVideo(false); !error.empty()) {
        std::fprintf(stderr, "stuntbike: cannot start video: %s\n", error.c_str());
        return 1;
    }
    std::string error;
    auto window = GlWindow::open({}, error);
    if (!window) {
        std::fprintf(stderr, "stuntbike: %s\n", error.c_str());
        stopVideo();
        return 1;
    }
    sb::Log::info("OpenGL " + window->describeContext());

    // Shared replays verify before the game starts (a fraction of a second each).
    if (!replay && !options.autoplay)
        if (std::filesystem::path data = keptDataFolder(options); !data.empty())
            for (const std::string& line : importReplays(data, options.contentDir)) sb::Log::info(line);
    // The world best's ghost verifies here too, before the game's world exists.
    GhostRider::RunFinder ghost;
    if (options.worldGhost && !replay) {
        WorldGhost world = fetchWorldGhost(options);
        sb::Log::info(world.line);
        // When no ghost was asked for or none came back, the finder stays empty and goes to
        // RideCompanions like that.
        if (world.replay) ghost = worldGhostFinder(std::move(*world.replay));
    }
    GameStart game = startGame(options);
    if (!game.error.empty()) {
        std::fprintf(stderr, "stuntbike: %s\n", game.error.c_str());
        return 1;
    }
    sb::World& world = *game.world;
    world.scenes().setBackgroundPreparation(true);

    std::filesystem::path content = options.contentDir;
    int code = 0;
    try {
        // The renderer, the target and the audio device are locals of this try block and end with
        // it, so the world, whose systems use them, is reset as the block's last step.
        Renderer renderer(content, options.debugDraw);
        WindowTarget target(*window);
        AudioDevice audio;
        // The riding keys the player chose, kept beside the saved game; the controls screen
        // changes them.
        auto controlsScreen = std::make_shared<sb::ControlsScreen>();
        world.provide(controlsScreen);
        ControlsEditor controls(*controlsScreen, KeyBindingStore(preferenceDatabase(world)));
        GlWindow& w = *window;
        auto steering = std::make_unique<ScreenSteering>(world, steeringHints(),
                                                         [&w] { return UiCanvas::forWindow(w.drawableWidth(), w.drawableHeight()); });
        // SdlInput is given the steering object itself, so that has to exist first. Moving the
        // unique_ptr into the world on the next line passes on ownership but leaves the object at
        // the same address.
        auto& input = world.addSystem(std::make_unique<SdlInput>(world, *window, *steering, controls));
        world.addSystem(std::move(steering));
        // The listener holds the BoostHold, so one object sees both the press and the release.
        input.setBoostListener([&world, hold = std::make_shared<BoostHold>()](bool held) { hold->apply(world, held); });
        renderer.ui().addOverlayPainter(std::make_unique<TouchControlsPainter>(input.touchRiding()));
        renderer.ui().addOverlayPainter(std::make_unique<FocusPainter>(input.interaction()));
        renderer.ui().addOverlayPainter(std::make_unique<ControlsPainter>(controls));
        if (options.autoplay) world.addSystem(autoplayFor(world, options));
        RideCompanions replays(world, options, replay, std::move(ghost));
        // Without an audio device the game runs on silently.
        if (audio.open()) world.addSystem(std::make_unique<SoundOutput>(world, content));
        auto& drawing = world.addSystem(std::make_unique<DrawSystem>(world, renderer, target, &input.interaction()));

        FramePacer pacer;
        while (!world.quitRequested()) {
            // A minimised window shows nothing; the game goes on underneath.
            drawing.enabled = !(SDL_GetWindowFlags(window->sdl()) & SDL_WINDOW_MINIMIZED);
            // The pacer's time passes through replays.step, and the world advances by what that
            // returns.
            world.frame(replays.step(pacer.next()));
            replays.afterFrame();
        }
        // Everything that draws or sounds goes before the context and the mixer do.
        game.world.reset();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stuntbike: %s\n", e.what());
        code = 1;
    }
    game.world.reset();
    // The window goes before the video it was opened under is stopped.
    window.reset();
    stopVideo();
    return code;
}

}  // namespace app
