#pragma once
// The one start-up of a game: every kind of run (the window, a headless ride, a QA script, a
// screenshot, a replay's playback and verification, the board's verifier, tests and
// benchmarks) builds its world here, differing only in the options and the stand-ins it hands
// in.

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
// stand-ins a player sees (test ads, review dialog, remote configuration from the content's
// settings), with the toast and debug text, and the board client.
using StandIns = std::function<void(sb::World&)>;

// The one start-up of a game, for every kind of run: the world (preference store, links,
// physics, fall volumes, the riding input and pointer that input sources write) with a new game
// session, the stand-ins, the tables the game shares with the content (tables.json of
// options.contentDir; one that cannot be read is said in the log and leaves them empty), and
// the scenes of the build list (and of --scenes). Throws what registering the scenes throws;
// asks for no scene yet.
std::unique_ptr<sb::World> startGameWorld(const Options& options, const StandIns& standIns = {});

// The preference store's database file, for a run whose saved game is kept on disk (the window's
// own settings keep tables of their own in it); none for a throw-away saved game.
std::optional<std::filesystem::path> preferenceDatabase(const sb::World& world);
// The board client (game::BoardClient, docs/board.md) when the settings name a board and the
// saved game is kept on disk; else none, and nothing is ever sent.
void provideBoardClient(sb::World& world);

}  // namespace app
