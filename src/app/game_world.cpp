/*
 * Gathers the seed, a preference store kept in prefs.db and a link opener chosen by headless mode
 * into WorldOptions, then builds the world from them.
 */
#include "app/game_world.h"

#include <filesystem>

#include "platform/core/preference_store.h"

namespace app {

std::unique_ptr<sb::World> makeWorld(const Options& options) {
    sb::WorldOptions wo;
    wo.seed = options.seed;
    std::filesystem::path dataDir = options.dataDir.empty() ? sb::defaultDataFolder() : std::filesystem::path(options.dataDir);
    wo.prefs = std::make_unique<sb::SqlitePreferenceStore>(dataDir / "prefs.db");
    if (options.headless) wo.links = std::make_unique<sb::RecordingLinkOpener>();
    else wo.links = std::make_unique<sb::SystemLinkOpener>();
    // wo holds unique_ptr members, so it must be moved.
    return std::make_unique<sb::World>(std::move(wo));
}

}  // namespace app
