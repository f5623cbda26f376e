// Verifying a replay against riding the same level: a whole recorded ride of a level played
// back headless and checked (every state hash, pose and the finish), in game seconds per wall
// second, over the headless ride of the same level by the riding bot, both in each iteration
// of one run. Aim: verification at least half as fast as the ride.
#include <benchmark/benchmark.h>

#include <chrono>

#include "level_rides.h"
#include "ratio_main.h"

#include "replay/bot_recording.h"
#include "replay/replay_verify.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_VerifyOverRide(benchmark::State& state) {
    const int level = int(state.range(0));
    app::Options options;
    options.level = level;
    app::BotRecording recording = app::recordBotRide(options);
    if (!recording.error.empty() || !recording.replay.end.finished) return state.SkipWithError("the bot's ride was not recorded");
    const std::vector<std::uint8_t> bytes = app::encodeReplay(recording.replay);
    double rideGame = 0, rideWall = 0, verifyGame = 0, verifyWall = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        auto world = sbbench::levelWorld(level);
        if (!world) return state.SkipWithError("no game content");
        std::optional<app::RideOutcome> outcome = sbbench::rideToEnd(*world);
        rideGame += world->gameTime();
        world.reset();
        rideWall += secondsSince(start);
        if (!outcome || !outcome->finished) return state.SkipWithError("the bot did not finish");

        start = Clock::now();
        app::ReplayCheck check = app::verifyReplay(bytes);
        verifyWall += secondsSince(start);
        verifyGame += check.gameSeconds;
        if (check.verdict != app::ReplayVerdict::Reproduces) return state.SkipWithError(check.reason.c_str());
    }
    state.counters["ride_game_s_per_wall_s"] = rideGame / rideWall;
    state.counters["verify_game_s_per_wall_s"] = verifyGame / verifyWall;
    state.counters["verify_over_ride"] = (verifyGame / verifyWall) / (rideGame / rideWall);
    state.counters["replay_bytes"] = double(bytes.size());
}
BENCHMARK(BM_VerifyOverRide)->Arg(3)->Arg(12)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

SB_COUNTER_MAIN({"BM_VerifyOverRide", "verify_over_ride", 0.5, true})
