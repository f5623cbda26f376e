#pragma once
// Builds the world a run plays in: preference store, links, scenes.

#include <memory>

#include "app/options.h"
#include "platform/core/world.h"

namespace app {

std::unique_ptr<sb::World> makeWorld(const Options& options);

}  // namespace app
