#pragma once
// Builds the world a run plays in: preference store, links, physics, and the riding input
// and pointer that input sources write. Services come on top: the desktop stand-ins for the
// game (installGameServices), scripted doubles for QA scripts.

#include <filesystem>
#include <memory>

#include "platform/core/world.h"
#include "startup/options.h"

namespace app {

std::unique_ptr<sb::World> makeWorld(const Options& options);
// The desktop stand-ins a player sees (test ads, review dialog, remote configuration from
// the content's settings), with the toast and debug text.
void installGameServices(sb::World& world, const Options& options, const std::filesystem::path& contentFolder);

}  // namespace app
