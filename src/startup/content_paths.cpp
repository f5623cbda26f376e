#include "startup/content_paths.h"
#include "startup/game_types.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/core/json_text.h"
#include "platform/core/scene_cache.h"
#include "platform/core/scene_file.h"

namespace app {

std::filesystem::path builtInContentFolder() { return STUNTBIKE_CONTENT_DIR; }

std::filesystem::path settledContentFolder(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("STUNTBIKE_CONTENT"); env && *env) return env;
    return builtInContentFolder();
}

std::filesystem::path gameplaySceneFile(const std::filesystem::path& sceneFolder, LevelFlow flow) {
    return sceneFolder / (flow == LevelFlow::Rider ? std::string(kRiderFlowScene) + ".json" : std::string("GamePlay.json"));
}

namespace {

// The game's scenes load through the caches the build makes of the content's scene files;
// each cache is checked against the file it is loaded for and ignored unless it matches.
std::filesystem::path sceneCacheFor(const std::filesystem::path& file) {
    return std::filesystem::path(STUNTBIKE_SCENE_CACHE_DIR) / (file.stem().string() + ".scene-cache");
}

// The length of the list under `key` of a JSON file's top object; 0 when there is none.
int listLength(const std::filesystem::path& file, const char* key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    std::string text{std::istreambuf_iterator<char>(in), {}};
    nlohmann::json j;
    sb::JsonRefusal why;
    if (!sb::parseJson(text, j, why) || !j.is_object()) return 0;
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? static_cast<int>(it->size()) : 0;
}

void addFile(sb::SceneDirector& scenes, const std::string& name, const std::filesystem::path& file) {
    scenes.add(name, sb::SceneFactory([file] { return std::make_unique<sb::CachedSceneFileBlueprint>(file, sceneCacheFor(file)); }));
}

}  // namespace

ContentCounts contentCounts(const std::filesystem::path& contentFolder) {
    return {listLength(contentFolder / "courses" / "courses.json", "courses"), listLength(contentFolder / "bikes" / "bikes.json", "bikes")};
}

void registerGameScenes(sb::World& world, const Options& options) {
    std::filesystem::path folder = options.contentDir / "scenes";
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    if (!files.empty()) {
        const std::filesystem::path gameplay = gameplaySceneFile(folder, options.flow);
        const std::filesystem::path other =
            gameplaySceneFile(folder, options.flow == LevelFlow::Rider ? LevelFlow::Controller : LevelFlow::Rider);
        if (!std::filesystem::exists(gameplay, ec) && std::filesystem::exists(other, ec))
            throw std::runtime_error("no scene file " + gameplay.filename().string() + " in " + folder.generic_string() + " for the " +
                                     (options.flow == LevelFlow::Rider ? "rider" : "controller") + " flow");
        std::vector<std::filesystem::path> taken;
        for (const std::string& name : app::gameBuildOrder()) {
            std::filesystem::path file = name == "GamePlay" ? gameplay : folder / (name + ".json");
            if (!std::filesystem::exists(file, ec)) continue;
            addFile(world.scenes(), name, file);
            taken.push_back(file);
        }
        // Every other file plays under its own name, the rider flow's gameplay scene too; the
        // controller flow's is left out while the rider flow plays as "GamePlay".
        for (const auto& file : files)
            if (std::find(taken.begin(), taken.end(), file) == taken.end() && !(file == other && file.stem() == "GamePlay"))
                addFile(world.scenes(), file.stem().string(), file);
    }
    if (!options.scenesDir.empty()) sb::registerSceneFolder(world.scenes(), options.scenesDir, {});
}

}  // namespace app
