// Whole rides under the riding bot, of the showcase fixture course and of the game's own
// levels: headless simulation speed (game seconds per wall second), a drawn 1280 x 720 frame
// on Mesa's software renderer (share of a 60 fps frame), and the peak memory of a headless
// ride in its own process.
#include <benchmark/benchmark.h>

#include "bench_main.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <epoxy/gl.h>

#include "app/runs/game_start.h"
#include "desktop/render/renderer.h"
#include "desktop/window/gl_window.h"
#include "desktop/window/sdl_video.h"
#include "platform/core/scene_file.h"
#include "qa/autoplay/autoplay_system.h"
#include "qa/autoplay/ride_referee.h"
#include "startup/game_world.h"

namespace {

const std::filesystem::path kCourse = std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "tests/fixtures/ShowcaseRide.json";

std::unique_ptr<sb::World> rideWorld() {
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    auto world = app::makeWorld(options);
    world->scenes().add("ShowcaseRide", std::function<void(sb::Scene&)>([](sb::Scene& s) { sb::loadSceneFile(kCourse, s); }));
    world->scenes().load("ShowcaseRide");
    world->addSystem(std::make_unique<app::AutoplaySystem>(*world));
    return world;
}

void BM_HeadlessRide(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        auto world = rideWorld();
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
        pid_t child = fork();
        if (child == 0) {
            execl(STUNTBIKE_BINARY, STUNTBIKE_BINARY, "--headless", "--autoplay", "--scene", kCourse.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the headless ride failed");
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["peak_MB"] = double(peakKb) / 1024.0;
}
BENCHMARK(BM_HeadlessRidePeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// --- a level of the game's own content, as `stuntbike --headless --autoplay --level N` rides it

std::unique_ptr<sb::World> levelWorld(int level) {
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.level = level;
    app::GameStart game = app::startGame(options);
    if (!game.error.empty()) return nullptr;
    game.world->addSystem(std::make_unique<app::AutoplaySystem>(*game.world));
    return std::move(game.world);
}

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
            renderer.ui().draw(*world, 1280, 720, nullptr);  // the 2D layer once more, alone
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

void BM_LevelRidePeakMemory(benchmark::State& state) {
    long peakKb = 0;
    for (auto _ : state) {
        pid_t child = fork();
        if (child == 0) {
            execl(STUNTBIKE_BINARY, STUNTBIKE_BINARY, "--headless", "--autoplay", "--level", "20", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the level ride failed");
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["peak_MB"] = double(peakKb) / 1024.0;
}
BENCHMARK(BM_LevelRidePeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

SB_BENCH_MAIN()
