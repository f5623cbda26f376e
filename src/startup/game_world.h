#pragma once
// Builds the world a run plays in: preference store, links, physics, and the riding input
// and pointer that input sources write. Services come on top: the desktop stand-ins for the
// game (installGameServices), scripted doubles for QA scripts.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/world.h"
#include "startup/options.h"

namespace app {

// The remote configuration with every ad placement on, for testers (--all-ads), beside the
// shipped one in the content's settings.
inline constexpr const char* kAllPlacementsConfig = "settings/remote_config_all_placements.json";

// The stand-ins a run is handed for the services outside the game (ads, review, remote
// configuration, toasts): a QA script's scripted doubles, a test's. None given: the desktop
// stand-ins a player sees (installGameServices).
using StandIns = std::function<void(sb::World&)>;

// The one start-up of a game, for every kind of run: the world with a new game session
// (makeWorld), the stand-ins, the tables the game shares with the content, and the scenes of
// the build list (and of --scene-dir). Throws what registering the scenes throws; asks for no
// scene yet.
std::unique_ptr<sb::World> startGameWorld(const Options& options, const StandIns& standIns = {});

std::unique_ptr<sb::World> makeWorld(const Options& options);
// The preference store's database file, for a run whose saved game is kept on disk (the window's
// own settings keep tables of their own in it); none for a throw-away saved game.
std::optional<std::filesystem::path> preferenceDatabase(const sb::World& world);
// The desktop stand-ins a player sees (test ads, review dialog, remote configuration from
// the content's settings), with the toast and debug text, and the board client.
void installGameServices(sb::World& world, const Options& options, const std::filesystem::path& contentFolder);
// The tables the game shares with the content generator (tables.json of the content), read
// now; a file that cannot be read is said in the log and leaves the tables empty.
void provideSharedTables(sb::World& world, const std::filesystem::path& file);
// The board client (game::BoardClient, docs/board.md) when the settings name a board and the
// saved game is kept on disk; else none, and nothing is ever sent.
void provideBoardClient(sb::World& world);

}  // namespace app
