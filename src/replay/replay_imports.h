#pragma once
// Sharing replays through the data folder: every new best run is also written to
// replays/export/ for the player to pass on, and replay files put in replays/import/ are
// verified (played back headless in this process) before anything else is done with them. One
// that reproduces a finished ride is offered as the best run of its level and bike (and so
// becomes its ghost when faster) and goes to replays/import/done/; any other goes to
// replays/import/refused/ with a line saying why. The files themselves are never changed.

#include <filesystem>
#include <string>
#include <vector>

#include "startup/options.h"

namespace app {

std::filesystem::path exportFolder(const std::filesystem::path& dataFolder);
std::filesystem::path importFolder(const std::filesystem::path& dataFolder);

// One line per imported file: "level-03.sbreplay: a new best run of level 3 on bike 0: ...",
// "x.sbreplay refused: damaged: its checksum does not match its contents".
// The data folder a run keeps its saved game in (--data-dir, else the user's), or empty when
// there is none to use.
std::filesystem::path keptDataFolder(const Options& options);

std::vector<std::string> importReplays(const std::filesystem::path& dataFolder, const std::filesystem::path& contentDir);

}  // namespace app
