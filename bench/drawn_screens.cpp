// Every drawn frame of the game's screens, menus and dialogs included: QA scripts that walk
// the screens (tests/scripts/) played with every frame drawn offscreen at 1280 x 720 on Mesa's
// llvmpipe with two threads, each finished with glFinish.
//
// - worst_of_60fps_budget: the slowest frame of the run over 1/60 s, but for the first frame
//   of each scene. A frame is drawn as the game draws it and then once more, and costs the
//   faster of the two: the drawing work of that screen, without a shared machine's hiccups.
// - worst_as_drawn_of_60fps_budget (for reference): the slowest single draw as the game drew it,
//   scenes' first frames, first uses of textures and glyphs and hiccups included.
// - first_over_later: the run's first drawn frame (its first draw) over the median frame of
//   the same scene later in the run; scene_first_over_later (for reference): the largest of the
//   same for every scene the run shows. As in the game's own drawing, the renderer prepares a
//   scene that went live before drawing its first frame (Renderer::prepareNewScene);
//   first_with_prepare_of_60fps_budget (for reference) is the run's first frame and that
//   preparation together, the time the player waits for the first picture once the scene is in.
// The label names the script and the scene, frame and open panels of its slowest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "app/runs/script_run.h"
#include "desktop/render/render_target.h"
#include "desktop/render/renderer.h"
#include "desktop/window/gl_window.h"
#include "desktop/window/sdl_video.h"
#include "ratio_main.h"

namespace {

const std::filesystem::path kSource = STUNTBIKE_SOURCE_DIR;

// The scripts that between them show every scene and panel: the splash, the main menu with
// the age question, settings, privacy, exit, garage and level list, the loading screen, a
// ride with its pause and its failure dialogs in both flows.
const std::vector<std::string> kScripts = {
    "keyboard_enter_continues_splash", "frontend_panels",        "frontend_road", "keyboard_escape_closes_dialogs",
    "controller_pause_after_save",     "rider_failure_is_final",
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Draws every frame, timed as described above.
class TimedDrawing final : public sb::FrameSystem {
public:
    TimedDrawing(sb::World& world, app::Renderer& renderer, app::RenderTarget& target)
        : world_(world), renderer_(renderer), target_(target) {}

    void draw() override {
        if (!world_.scenes().active()) return;  // the empty world before the start scene
        std::string scene = world_.scenes().activeName();
        bool firstOfScene = scene != lastScene_;
        lastScene_ = scene;
        auto prepareStart = std::chrono::steady_clock::now();
        renderer_.prepareNewScene(world_, target_);
        if (frames == 0) firstPrepare = secondsSince(prepareStart);
        double asDrawn = drawOnce();
        worstAsDrawn = std::max(worstAsDrawn, asDrawn);
        if (firstOfScene) {
            firstOf[scene] = asDrawn;
            if (frames == 0) firstScene = scene;
        } else {
            double cost = std::min(asDrawn, drawOnce());
            later[scene].push_back(cost);
            if (cost > worst) {
                worst = cost;
                worstScreen = scene + " frame " + std::to_string(frames) + openPanels();
            }
        }
        ++frames;
    }

    // A scene's first frame over its median later frame (0 without later frames).
    double firstOverLater(const std::string& scene) const {
        auto f = firstOf.find(scene);
        auto l = later.find(scene);
        if (f == firstOf.end() || l == later.end() || l->second.empty()) return 0;
        return f->second / sbbench::median(l->second);
    }

    long frames = 0;
    double firstPrepare = 0;  // the preparation of the run's first scene
    double worst = 0, worstAsDrawn = 0;
    std::string worstScreen;
    std::string firstScene;
    std::map<std::string, double> firstOf;             // a scene's first frame, the last time it began
    std::map<std::string, std::vector<double>> later;  // the costs of its other frames

private:
    // The screen's panels that show (the game names its screens' panels "...Panel").
    std::string openPanels() const {
        std::string out;
        for (const sb::SceneObject* o : world_.allObjects())
            if (o->liveInScene() && o->name().ends_with("Panel")) out += (out.empty() ? " (" : ", ") + o->name();
        return out.empty() ? out : out + ")";
    }

    double drawOnce() {
        auto start = std::chrono::steady_clock::now();
        renderer_.drawFrame(world_, target_);
        glFinish();
        return secondsSince(start);
    }

    sb::World& world_;
    app::Renderer& renderer_;
    app::RenderTarget& target_;
    std::string lastScene_;
};

void BM_DrawnScreens(benchmark::State& state) {
    const std::string& name = kScripts.at(static_cast<std::size_t>(state.range(0)));
    setenv("LP_NUM_THREADS", "2", 1);
    if (!app::startVideo(true).empty()) return state.SkipWithError("no offscreen video");
    std::string error;
    auto window = app::GlWindow::open({"bench", 1280, 720, false, false}, error);
    if (!window) return state.SkipWithError(error.c_str());
    double worst = 0, worstAsDrawn = 0, firstOverLater = 0, sceneFirstOverLater = 0, firstWithPrepare = 0;
    long frames = 0;
    std::string worstScreen;
    bool failed = false;
    for (auto _ : state) {
        // A renderer of its own for every run, so that its first frame is a run's first.
        app::Renderer renderer(kSource / "content");
        app::OffscreenTarget target(1280, 720);
        TimedDrawing* drawing = nullptr;
        app::ScriptRunHooks hooks = app::desktopScriptHooks();
        hooks.prepare = [&, steer = hooks.prepare](sb::World& world) {
            steer(world);
            drawing = &world.addSystem(std::make_unique<TimedDrawing>(world, renderer, target));
        };
        hooks.finish = [&](sb::World&) {
            worst = drawing->worst;
            worstAsDrawn = drawing->worstAsDrawn;
            worstScreen = drawing->worstScreen;
            frames = drawing->frames;
            firstOverLater = drawing->firstOverLater(drawing->firstScene);
            firstWithPrepare = drawing->firstPrepare + drawing->firstOf[drawing->firstScene];
            sceneFirstOverLater = 0;
            for (auto& [scene, t] : drawing->firstOf) sceneFirstOverLater = std::max(sceneFirstOverLater, drawing->firstOverLater(scene));
            return 0;
        };
        app::Options options;
        options.script = (kSource / "tests/scripts" / (name + ".script")).string();
        failed |= app::runScriptCommand(options, hooks) != 0;
    }
    window.reset();
    app::stopVideo();
    if (failed) return state.SkipWithError(("the script failed: " + name).c_str());
    state.counters["worst_of_60fps_budget"] = worst / (1.0 / 60.0);
    state.counters["worst_as_drawn_of_60fps_budget"] = worstAsDrawn / (1.0 / 60.0);
    state.counters["first_over_later"] = firstOverLater;
    state.counters["scene_first_over_later"] = sceneFirstOverLater;
    state.counters["first_with_prepare_of_60fps_budget"] = firstWithPrepare / (1.0 / 60.0);
    state.counters["frames"] = static_cast<double>(frames);
    state.SetLabel(name + ", worst: " + worstScreen);
}
BENCHMARK(BM_DrawnScreens)
    ->DenseRange(0, static_cast<int>(kScripts.size()) - 1)
    ->ArgName("script")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

SB_COUNTER_MAIN({"BM_DrawnScreens", "worst_of_60fps_budget", 0.7}, {"BM_DrawnScreens", "first_over_later", 5.0},
                {"BM_DrawnScreens", "worst_as_drawn_of_60fps_budget"}, {"BM_DrawnScreens", "scene_first_over_later"},
                {"BM_DrawnScreens", "first_with_prepare_of_60fps_budget"})
