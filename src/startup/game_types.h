#pragma once
// What the game adds to the engine before any scene is read: its component types, the build
// list of its scenes, and the tags of the courses' fall volumes.

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace app {

// Registers the engine's and every game layer's component types with the global registry.
// Idempotent; the executable, the tests and the benchmarks call it first thing.
void registerGameTypes();

// The game's build list: the scenes by build index.
const std::vector<std::string>& gameBuildOrder();

// Tells the world's fall watches which volumes a fall counts as entering: the level flows'
// "gameover" and "fail" volumes.
void provideFallVolumes(sb::World& world);

}  // namespace app
