#pragma once
// Where the game finds its content, and the scenes a run can load.

#include <filesystem>

#include "app/options.h"
#include "platform/core/world.h"

namespace app {

// --content DIR, else $STUNTBIKE_CONTENT, else the content/ folder of the source tree.
std::filesystem::path contentDir(const Options& options);
// The rider-trigger flow's gameplay scene file (content/scenes/GamePlayRider.json).
inline constexpr const char* kRiderFlowScene = "GamePlayRider";
// The game's scene files in build order, then every scene file of --scenes DIR (fixtures).
// Under --flow rider the name "GamePlay" loads the rider-trigger flow's scene file.
void registerGameScenes(sb::World& world, const Options& options);

}  // namespace app
