#include "app/runs/headless_run.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/physics/motorbike_controller.h"
#include "qa/autoplay/autoplay_system.h"
#include "qa/autoplay/ride_referee.h"
#include "qa/autoplay/rider_bike.h"
#include "replay/game_start.h"
#include "replay/log_printer.h"
#include "replay/ride_recording.h"

namespace app {

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kRideLimitSeconds = 600;
constexpr double kReportEvery = 5;

int ride(const Options& options) {
    LogPrinter printer(options.printLog);
    GameStart game = startGame(options);
    if (!game.error.empty()) {
        std::fprintf(stderr, "stuntbike: %s\n", game.error.c_str());
        return 2;
    }
    sb::World& world = *game.world;
    world.addSystem(autoplayFor(world, options));
    RideRecording recording(world, options);  // after the bot, whose riding it records
    RideReferee referee(world, kRideLimitSeconds);
    std::optional<RideOutcome> outcome;
    RiderBikeFinder bike;
    double nextReport = 0;
    // Intros and countdowns come before the ride; give up well after any time limit.
    for (long frame = 0; !outcome && frame < long((kRideLimitSeconds + 300) / kStep); ++frame) {
        world.frame(kStep);
        recording.afterFrame();
        outcome = referee.check();
        if (world.quitRequested()) break;
        // A watcher's running commentary: where the bike is, every few seconds of game time.
        if (options.printLog && world.gameTime() >= nextReport) {
            nextReport += kReportEvery;
            if (sb::MotorbikeController* b = bike.find(world))
                std::printf("%6.1f s  %s: %.0f m along the course at %.0f m/s%s\n", world.gameTime(), world.scenes().activeName().c_str(),
                            b->object().transform().position().z, b->speed(), b->grounded() ? "" : ", in the air");
        }
    }
    if (!outcome) outcome = RideOutcome{false, 0, referee.started() ? "time up" : "the ride never started"};
    // The verdict, then the game time the run simulated (intro and countdown included), so
    // that it can be set against the process's wall time.
    std::printf("%s (%.1f game s simulated)\n", describeOutcome(rideName(options, world.scenes().activeName()), *outcome).c_str(),
                world.gameTime());
    if (!recording.save()) return 2;
    return outcome->finished ? 0 : 1;
}

int play(const Options& options) {
    LogPrinter printer(true);
    GameStart game = startGame(options);
    if (!game.error.empty()) {
        std::fprintf(stderr, "stuntbike: %s\n", game.error.c_str());
        return 2;
    }
    sb::World& world = *game.world;
    world.advance(options.seconds, kStep);
    std::printf("headless run ended after %.1f s of real time, %.2f s of game time, in scene %s\n", world.realTime(), world.gameTime(),
                world.scenes().activeName().c_str());
    return 0;
}

}  // namespace

std::string rideName(const Options& options, const std::string& sceneName) {
    if (options.level >= 1) return "level " + std::to_string(options.level);
    return sceneName.empty() ? std::string("the ride") : sceneName;
}

bool gameScenesExist(const Options& options) {
    std::error_code ec;
    return std::filesystem::exists(options.contentDir / "scenes" / "Splash.json", ec);
}

// Works on a copy so that the headless flag is set before startGame builds the world from the
// options.
int runHeadless(const Options& options) {
    Options o = options;
    o.headless = true;
    if (o.autoplay) return ride(o);
    return play(o);
}

}  // namespace app
