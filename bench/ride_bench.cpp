// Whole rides under the riding bot, of the showcase fixture course and of the game's own
// levels: headless simulation speed (game seconds per wall second) inside this process and
// as the executable's whole process, a drawn 1280 x 720 frame on Mesa's software renderer
// (share of a 60 fps frame), and the peak memory of a headless ride in its own process.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>

#include <stdlib.h>

#include "child_process.h"
#include "level_rides.h"
#include "ratio_main.h"

#include <epoxy/gl.h>

#include "desktop/render/renderer.h"
#include "desktop/window/gl_window.h"
#include "desktop/window/sdl_video.h"
#include "qa/autoplay/autoplay_system.h"
#include "qa/autoplay/ride_referee.h"
#include "replay/game_start.h"

namespace {

const std::filesystem::path kCourse = std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "tests/fixtures/ShowcaseRide.json";

// As `stuntbike --headless --autoplay --scene tests/fixtures/ShowcaseRide.json` starts it.
std::unique_ptr<sb::World> rideWorld() {
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.scene = kCourse.string();
    app::GameStart game = app::startGame(options);
    if (!game.error.empty()) return nullptr;
    game.world->addSystem(std::make_unique<app::AutoplaySystem>(*game.world));
    return std::move(game.world);
}

void BM_HeadlessRide(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        auto world = rideWorld();
        if (!world) return state.SkipWithError("the showcase course did not start");
        app::RideReferee referee(*world, 120);
        std::optional<app::RideOutcome> outcome;
        while (!outcome) {
            world->frame(1.0 / 60);
            outcome = referee.check();
        }
        if (!outcome->finished) state.SkipWithError("the bot did not finish the course");
        gameSeconds += world->gameTime();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessRide)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of simulation alone, mid-course, for the ratio against a drawn frame.
void BM_SimulatedRideFrame(benchmark::State& state) {
    auto world = rideWorld();
    if (!world) return state.SkipWithError("the showcase course did not start");
    world->advance(6.0);
    for (auto _ : state) world->frame(1.0 / 60);
}
BENCHMARK(BM_SimulatedRideFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DrawnRideFrame(benchmark::State& state) {
    // The budget is for two cores of the software renderer.
    setenv("LP_NUM_THREADS", "2", 1);
    if (!app::startVideo(true).empty()) return state.SkipWithError("no offscreen video");
    std::string error;
    auto window = app::GlWindow::open({"bench", 1280, 720, false, false}, error);
    if (!window) return state.SkipWithError(error.c_str());
    {
        auto world = rideWorld();
        if (!world) return state.SkipWithError("the showcase course did not start");
        world->advance(8.9);  // in the loop: the busiest view of the course
        app::Renderer renderer(std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "content");
        app::OffscreenTarget target(1280, 720);
        renderer.drawFrame(*world, target);
        glFinish();
        double seconds = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            renderer.drawFrame(*world, target);
            glFinish();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        state.counters["of_60fps_budget"] = seconds / double(state.iterations()) / (1.0 / 60.0);
    }
    window.reset();
    app::stopVideo();
}
BENCHMARK(BM_DrawnRideFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeadlessRidePeakMemory(benchmark::State& state) {
    long peakKb = 0;
    for (auto _ : state) {
        sbbench::ChildRun run = sbbench::runChild({STUNTBIKE_BINARY, "--headless", "--autoplay", "--scene", kCourse.string()}, true);
        if (!run.ran || run.exitCode != 0) return state.SkipWithError("the headless ride failed");
        peakKb = std::max(peakKb, run.peakKb);
    }
    state.counters["peak_MB"] = double(peakKb) / 1024.0;
}
BENCHMARK(BM_HeadlessRidePeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// --- a level of the game's own content, as `stuntbike --headless --autoplay --level N` rides it

using sbbench::levelWorld;

void BM_HeadlessLevelRide(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        auto world = levelWorld(int(state.range(0)));
        if (!world) return state.SkipWithError("no game content");
        app::RideReferee referee(*world, 600);
        std::optional<app::RideOutcome> outcome;
        for (int i = 0; i < 60 * 900 && !outcome; ++i) {
            world->frame(1.0 / 60);
            outcome = referee.check();
        }
        if (!outcome || !outcome->finished) state.SkipWithError("the bot did not finish the level");
        gameSeconds += world->gameTime();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessLevelRide)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawnLevelFrame(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "2", 1);
    if (!app::startVideo(true).empty()) return state.SkipWithError("no offscreen video");
    std::string error;
    auto window = app::GlWindow::open({"bench", 1280, 720, false, false}, error);
    if (!window) return state.SkipWithError(error.c_str());
    {
        auto world = levelWorld(1);
        if (!world) return state.SkipWithError("no game content");
        world->advance(14.0);  // mid-course, in a stunt zone with its caption up
        app::Renderer renderer(std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "content");
        app::OffscreenTarget target(1280, 720);
        renderer.drawFrame(*world, target);
        glFinish();
        double seconds = 0, uiSeconds = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            renderer.drawFrame(*world, target);
            glFinish();
            auto drawn = std::chrono::steady_clock::now();
            renderer.ui().prepare(*world, 1280, 720, nullptr);  // the 2D layer once more, alone
            renderer.ui().draw();
            glFinish();
            seconds += std::chrono::duration<double>(drawn - start).count();
            uiSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - drawn).count();
        }
        state.counters["of_60fps_budget"] = seconds / double(state.iterations()) / (1.0 / 60.0);
        state.counters["ui_share"] = uiSeconds / seconds;
    }
    window.reset();
    app::stopVideo();
}
BENCHMARK(BM_DrawnLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Level N (argument 0) in a flow (argument 1: 0 controller, 1 rider): the peak of the ride
// against the peak of a run that loads the same scene and rides nothing.
// A saved game of the benchmark's own for every run (the same kind of store for the ride and
// the plain run, and the player's own left alone).
const std::string& scratchDataDir() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "stuntbike-bench-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string());
    }();
    return dir;
}

std::vector<std::string> levelCommand(int level, bool riderFlow, bool ride) {
    std::vector<std::string> args{STUNTBIKE_BINARY, "--headless", "--level", std::to_string(level), "--data-dir", scratchDataDir()};
    if (ride)
        args.push_back("--autoplay");
    else
        args.insert(args.end(), {"--seconds", "1"});
    if (riderFlow) args.insert(args.end(), {"--flow", "rider"});
    return args;
}

void BM_LevelRidePeakMemory(benchmark::State& state) {
    int level = static_cast<int>(state.range(0));
    bool rider = state.range(1) != 0;
    long rideKb = 0, loadKb = 0;
    for (auto _ : state) {
        sbbench::ChildRun ride = sbbench::runChild(levelCommand(level, rider, true), true);
        sbbench::ChildRun load = sbbench::runChild(levelCommand(level, rider, false), true);
        if (!ride.ran || ride.exitCode != 0 || !load.ran || load.exitCode != 0) return state.SkipWithError("a headless run failed");
        rideKb = std::max(rideKb, ride.peakKb);
        loadKb = std::max(loadKb, load.peakKb);
    }
    state.counters["peak_MB"] = double(rideKb) / 1024.0;
    state.counters["load_only_peak_MB"] = double(loadKb) / 1024.0;
    state.counters["ride_over_load"] = double(rideKb) / double(std::max(1L, loadKb));
}
BENCHMARK(BM_LevelRidePeakMemory)
    ->ArgsProduct({{1, 20}, {0, 1}})
    ->ArgNames({"level", "rider_flow"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The whole headless ride as testers run it, `stuntbike --headless --autoplay --level N
// [--flow rider]`, from process start to exit: game seconds simulated (as its result line
// says) per wall second of the process.
void BM_RideProcess(benchmark::State& state) {
    int level = static_cast<int>(state.range(0));
    bool rider = state.range(1) != 0;
    static const std::regex simulated(R"(\(([0-9.]+) game s simulated\))");
    double gameSeconds = 0, wallSeconds = 0;
    // The program's first ride makes the saved game and reads the executable, its libraries and
    // the scene cache from disk: ridden once, untimed, so that every figure is a ride of a game
    // already set up (the first repetition read about a third lower).
    static const bool warm = sbbench::runChild(levelCommand(1, false, true)).ran;
    (void)warm;
    for (auto _ : state) {
        sbbench::ChildRun run = sbbench::runChild(levelCommand(level, rider, true));
        std::smatch m;
        if (!run.ran || run.exitCode != 0 || !std::regex_search(run.output, m, simulated))
            return state.SkipWithError(("the ride failed: " + run.output).c_str());
        gameSeconds += std::stod(m[1].str());
        wallSeconds += run.wallSeconds;
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_RideProcess)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 20, 1), {0, 1}})
    ->ArgNames({"level", "rider_flow"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

SB_COUNTER_MAIN({"BM_RideProcess", "game_s_per_wall_s", 1000, true}, {"BM_LevelRidePeakMemory", "ride_over_load", 1.2},
                {"BM_DrawnRideFrame", "of_60fps_budget", 0.7}, {"BM_DrawnLevelFrame", "of_60fps_budget", 0.7},
                {"BM_HeadlessLevelRide", "game_s_per_wall_s"}, {"BM_HeadlessRide", "game_s_per_wall_s"})
