// Loading a generated 5,000-object scene file against only parsing its JSON text; and the
// game's own gameplay scenes of both flows, from the file to the scene's first frame as a
// headless ride starts them, against only parsing the same file's JSON.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "replay/game_start.h"
#include "startup/content_paths.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_file.h"
#include "ratio_main.h"

namespace {

// A typical behaviour: numbers, a text, references to objects and components, a list.
class BenchMover : public sb::Behaviour {
    SB_COMPONENT(BenchMover)
public:
    float speed = 0;
    int lane = 0;
    bool loop = false;
    std::string label;
    sb::Vec3 offset{0};
    sb::ObjectRef target;
    sb::Ref<BenchMover> leader;
    std::vector<sb::ObjectRef> stops;
    static void describe(sb::Describe<BenchMover>& d) {
        d.field("speed", &BenchMover::speed)
            .field("lane", &BenchMover::lane)
            .field("loop", &BenchMover::loop)
            .field("label", &BenchMover::label)
            .field("offset", &BenchMover::offset)
            .field("target", &BenchMover::target)
            .field("leader", &BenchMover::leader)
            .field("stops", &BenchMover::stops);
    }
};
SB_REGISTER_TYPE(BenchMover);

class BenchMarker : public sb::Behaviour {
    SB_COMPONENT(BenchMarker)
public:
    sb::Color tint;
    sb::Sprite icon;
    static void describe(sb::Describe<BenchMarker>& d) { d.field("tint", &BenchMarker::tint).field("icon", &BenchMarker::icon); }
};
SB_REGISTER_TYPE(BenchMarker);

// 5,000 objects: a root every 20, the rest under an earlier object; every object a mover,
// every third a marker too.
const std::string& sceneText() {
    static const std::string text = [] {
        constexpr int kObjects = 5000;
        std::string out = R"({"scene": "Bench", "objects": [)";
        for (int i = 0; i < kObjects; ++i) {
            out += i ? ",\n" : "\n";
            out += fmt::format(R"({{"id": "o{}", "name": "Object {}", "tag": "{}", "position": [{}, {}.5, -3], "rotation": [0, {}, 0])", i,
                               i, i % 7 ? "" : "Zone", i % 100, i % 13, (i * 37) % 360);
            if (i % 20) out += fmt::format(R"(, "parent": "o{}")", (i / 20) * 20 + (i % 20) / 2);
            out += fmt::format(R"(, "components": [{{"type": "BenchMover", "fields": {{"speed": {}.25, "lane": {}, "loop": {},
                "label": "mover {}", "offset": [0, 1, 2], "target": "@o{}", "leader": "@o{}:BenchMover",
                "stops": ["@o{}", "@o{}", "@o{}"]}}}})",
                               i % 40, i % 3, i % 2 ? "true" : "false", i, (i * 7919) % kObjects, (i * 104729) % kObjects,
                               (i + 1) % kObjects, (i + 2) % kObjects, (i + 3) % kObjects);
            if (i % 3 == 0) out += R"(, {"type": "BenchMarker", "fields": {"tint": "#ff8800", "icon": "ui/coin"}})";
            out += "]}";
        }
        return out + "\n]}";
    }();
    return text;
}

void ParseOnly(benchmark::State& state) {
    const std::string& text = sceneText();
    for (auto _ : state) {
        nlohmann::json doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseOnly)->Unit(benchmark::kMillisecond);

// Parse, check, build every object and component, read every field, resolve every reference.
void Load(benchmark::State& state) {
    const std::string& text = sceneText();
    for (auto _ : state) {
        sb::SceneFileContents contents = sb::readSceneText(text, "Bench.json");
        if (!contents.problems.empty()) state.SkipWithError(contents.problems.front().text().c_str());
        benchmark::DoNotOptimize(contents.objects.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Load)->Unit(benchmark::kMillisecond);

// --- the game's gameplay scenes

std::string gameplayText(app::LevelFlow flow) {
    app::Options options;
    std::ifstream in(app::gameplaySceneFile(options.contentDir / "scenes", flow), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

void parseGameplay(benchmark::State& state, app::LevelFlow flow) {
    const std::string text = gameplayText(flow);
    if (text.empty()) return state.SkipWithError("no game content");
    for (auto _ : state) {
        nlohmann::json doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// As `stuntbike --headless --level 1` starts: the world, the scene list, the load of
// "GamePlay" at the end of the first frame, then the scene's own first frame.
void loadGameplay(benchmark::State& state, app::LevelFlow flow) {
    app::Options options;
    options.headless = true;
    options.autoplay = true;  // the saved game in memory, as a bot ride keeps it; no bot is added
    options.level = 1;
    options.flow = flow;
    for (auto _ : state) {
        app::GameStart game = app::startGame(options);
        if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
        game.world->frame(1.0 / 60);
        if (game.world->scenes().activeName() != "GamePlay") return state.SkipWithError("the gameplay scene did not load");
        game.world->frame(1.0 / 60);
        state.PauseTiming();
        game.world.reset();
        state.ResumeTiming();
    }
}

void BM_ControllerJsonParse(benchmark::State& state) { parseGameplay(state, app::LevelFlow::Controller); }
void BM_ControllerSceneLoad(benchmark::State& state) { loadGameplay(state, app::LevelFlow::Controller); }
void BM_RiderJsonParse(benchmark::State& state) { parseGameplay(state, app::LevelFlow::Rider); }
void BM_RiderSceneLoad(benchmark::State& state) { loadGameplay(state, app::LevelFlow::Rider); }
BENCHMARK(BM_ControllerJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControllerSceneLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiderJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiderSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace

SB_RATIO_MAIN({"Load", "ParseOnly", 3.0}, {"BM_ControllerSceneLoad", "BM_ControllerJsonParse", 0.4},
              {"BM_RiderSceneLoad", "BM_RiderJsonParse", 0.4})
