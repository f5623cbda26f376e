/*
 * Picks the content folder and registers its scene files by name with the world. Splash.json marks
 * a folder as holding the game's scenes: without it the content folder registers nothing, and a
 * rider flow that lacks its scene file is then no error. The rider flow goes through the build
 * list by hand to swap one file; otherwise registerSceneFolder does the work.
 */
#include "app/content_paths.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/scene_file.h"

namespace app {

std::filesystem::path contentDir(const Options& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("STUNTBIKE_CONTENT"); env && *env) return env;
    return STUNTBIKE_CONTENT_DIR;
}

namespace {
// The rider-trigger flow is its own gameplay scene file; under --flow rider it is the one the
// name "GamePlay" loads, at the same place in the build list.
void registerRiderFlow(sb::World& world, const std::filesystem::path& scenes) {
    auto file = [&](const std::string& name) { return scenes / (name + ".json"); };
    auto add = [&](const std::string& name, const std::filesystem::path& from) {
        // The path is captured by value because the factory may run after this function has
        // returned.
        world.scenes().add(name, sb::SceneFactory([from] { return std::make_unique<sb::SceneFileBlueprint>(from); }));
    };
    for (const std::string& name : sb::gameBuildOrder()) add(name, name == "GamePlay" ? file(kRiderFlowScene) : file(name));
    std::vector<std::filesystem::path> others;
    for (auto& entry : std::filesystem::directory_iterator(scenes)) {
        std::string stem = entry.path().stem().string();
        bool listed = std::find(sb::gameBuildOrder().begin(), sb::gameBuildOrder().end(), stem) != sb::gameBuildOrder().end();
        // The rider file is left out here, as it already stands under the name GamePlay.
        if (entry.path().extension() == ".json" && !listed && stem != kRiderFlowScene) others.push_back(entry.path());
    }
    // Directory iteration has no specified order, so sorting keeps the registration order the same
    // between runs.
    std::sort(others.begin(), others.end());
    for (auto& f : others) add(f.stem().string(), f);
}
}  // namespace

void registerGameScenes(sb::World& world, const Options& options) {
    std::filesystem::path scenes = contentDir(options) / "scenes";
    bool rider = options.flow == LevelFlow::Rider && std::filesystem::exists(scenes / (std::string(kRiderFlowScene) + ".json"));
    if (options.flow == LevelFlow::Rider && !rider && std::filesystem::exists(scenes / "Splash.json"))
        throw std::runtime_error("--flow rider: no " + std::string(kRiderFlowScene) + ".json in " + scenes.string());
    if (rider && std::filesystem::exists(scenes / "Splash.json")) registerRiderFlow(world, scenes);
    else if (std::filesystem::exists(scenes / "Splash.json")) sb::registerSceneFolder(world.scenes(), scenes, sb::gameBuildOrder());
    if (!options.scenesDir.empty()) sb::registerSceneFolder(world.scenes(), options.scenesDir, {});
}

}  // namespace app
