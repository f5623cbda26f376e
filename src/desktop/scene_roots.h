#pragma once
// The root objects a frame shows, in drawing order: those of the running scene, then those
// kept across loads (services that outlive scenes draw over them).

#include <vector>

#include "platform/core/world.h"

namespace app {

std::vector<sb::SceneObject*> drawnRoots(sb::World& world);

}  // namespace app
