#include "app/content_paths.h"

#include <cstdlib>

#include "platform/core/scene_file.h"

namespace app {

std::filesystem::path contentDir(const Options& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    if (const char* env = std::getenv("STUNTBIKE_CONTENT"); env && *env) return env;
    return STUNTBIKE_CONTENT_DIR;
}

void registerGameScenes(sb::World& world, const Options& options) {
    std::filesystem::path scenes = contentDir(options) / "scenes";
    if (std::filesystem::exists(scenes / "Splash.json")) sb::registerSceneFolder(world.scenes(), scenes, sb::gameBuildOrder());
    if (!options.scenesDir.empty()) sb::registerSceneFolder(world.scenes(), options.scenesDir, {});
}

}  // namespace app
