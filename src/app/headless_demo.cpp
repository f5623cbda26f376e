/*
 * Builds a one-object world, advances it by the requested seconds and echoes the log to stdout.
 * The object's onStart sets off two timelines: Tick counts down and pays the coins, while
 * SlowMotion changes the time scale under it.
 */
#include "app/headless_demo.h"

#include <cstdio>

#include "app/game_world.h"
#include "frontend/PrefsHandler.h"
#include "platform/core/engine.h"

namespace app {

namespace {

// Counts down from three with delayed calls and a routine, the way the ride start does.
class DemoCountdown : public sb::Behaviour {
    SB_COMPONENT(DemoCountdown)
public:
    int count = 3;
    void onStart() override {
        sb::Log::info(fmt::format("Demo ride {} starts; coins in the saved game: {}", runs, PrefsHandler::CoinsEarned()));
        invokeRepeating("Tick", 1, 1);
        startRoutine(SlowMotion());
    }
    void Tick() {
        if (count > 0) {
            // The old value is logged before the decrement, so the first three ticks print 3, 2, 1
            // and the fourth reaches Go.
            sb::Log::info(fmt::format("{}...", count--));
            return;
        }
        // Without the cancel, each later tick would pay another 10 coins.
        cancelInvoke("Tick");
        sb::Log::info("Go!");
        PrefsHandler::setCoinsEarned(PrefsHandler::CoinsEarned() + 10);
        sb::Log::info(fmt::format("Demo ride over: 10 coins paid, {} in the saved game", PrefsHandler::CoinsEarned()));
    }
    sb::Routine SlowMotion() {
        co_await sb::waitSeconds(1.5);
        world().setTimeScale(0.8);
        sb::Log::info("Slow motion at 0.8");
        // This wait is in real time: at scale 0.8 it covers 0.8 s of game time.
        co_await sb::waitRealSeconds(1);
        world().setTimeScale(1);
        sb::Log::info("Back to full speed");
    }
    static inline int runs = 1;
    static void describe(sb::Describe<DemoCountdown>& d) { d.op("Tick", &DemoCountdown::Tick); }
};

}  // namespace

int runHeadlessDemo(const Options& options) {
    int sink = sb::Log::global().addSink([](const sb::LogLine& line) {
        std::printf("%s%s\n", line.level == sb::LogLevel::Error ? "error: " : "", line.text.c_str());
        std::fflush(stdout);
    });
    auto world = makeWorld(options);
    world->scenes().add("Demo", [](sb::Scene& s) { s.createObject("Countdown").addComponent<DemoCountdown>(); });
    world->scenes().load("Demo");
    world->advance(options.seconds);
    std::printf("headless run ended after %.1f s of real time, %.2f s of game time\n", world->realTime(), world->gameTime());
    // The world goes before the sink, so lines logged during its teardown still print.
    world.reset();
    sb::Log::global().removeSink(sink);
    return 0;
}

}  // namespace app
