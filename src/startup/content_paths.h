#pragma once
// Where the game finds its content, and the scenes a run can load.

#include <filesystem>

#include "platform/core/world.h"
#include "startup/options.h"

namespace app {

// The content folder a command line asks for: `given` (--content DIR), else
// $STUNTBIKE_CONTENT, else the built-in one. Read once, where the options are made.
std::filesystem::path settledContentFolder(const std::string& given);
// How many levels (courses/courses.json) and bikes (bikes/bikes.json) the content holds: the
// ranges of the level and bike numbers the menus can store. 0 where a list is missing or
// cannot be read.
struct ContentCounts {
    int levels = 0;
    int bikes = 0;
};
ContentCounts contentCounts(const std::filesystem::path& contentFolder);

// The rider-trigger flow's gameplay scene file (content/scenes/GamePlayRider.json).
inline constexpr const char* kRiderFlowScene = "GamePlayRider";
// The scene file that plays as "GamePlay": GamePlay.json carries the level controller,
// GamePlayRider.json the rider triggers.
std::filesystem::path gameplaySceneFile(const std::filesystem::path& sceneFolder, LevelFlow flow);
// The game's scene files in build order ("Splash", "MainMenu", "GamePlay" as the flow
// says, each that exists), then the others by name, then every scene file of --scenes DIR
// (fixtures). Throws when the flow's gameplay scene is missing but the other is there.
void registerGameScenes(sb::World& world, const Options& options);

}  // namespace app
