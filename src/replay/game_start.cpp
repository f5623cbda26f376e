#include "replay/game_start.h"

#include "platform/core/scene_file.h"
#include "shared/PrefsHandler.h"
#include "startup/game_world.h"

namespace app {

GameStart startGame(const Options& options, const StandIns& standIns) {
    GameStart g;
    try {
        g.world = startGameWorld(options, standIns);
    } catch (const std::exception& e) {
        g.error = e.what();
        return g;
    }
    auto& scenes = g.world->scenes();
    std::string start = options.scene;
    // Testers start a ride directly: the level and bike go into the saved game as the level
    // list and garage would put them there (opening no level that is still locked).
    if (options.level >= 1) {
        PrefsHandler::setSelectedLevel(options.level - 1);
        if (start.empty()) start = "GamePlay";
    }
    if (options.bike >= 0) PrefsHandler::setVehicleSelected(options.bike);
    std::error_code ec;
    if (!start.empty() && std::filesystem::path(start).extension() == ".json") {
        std::filesystem::path file = start;
        if (!std::filesystem::is_regular_file(file, ec)) {
            g.error = "no scene file " + start;
            return g;
        }
        start = file.stem().string();
        if (scenes.buildIndexOf(start) < 0) scenes.add(start, [file] { return std::make_unique<sb::SceneFileBlueprint>(file); });
    }
    if (start.empty()) {
        if (scenes.sceneCount() == 0) {
            g.error = "no scenes in " + (options.contentDir / "scenes").string() + " (pass --scene FILE to start at a scene file)";
            return g;
        }
        start = scenes.nameAt(0);
    }
    if (scenes.buildIndexOf(start) < 0) {
        g.error = "no scene named " + start;
        return g;
    }
    scenes.load(start);
    return g;
}

}  // namespace app
