#pragma once
// What every run of the game does first: the world with its services, the scenes of the
// build list, and the scene to start at.

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "startup/game_world.h"
#include "startup/options.h"

namespace app {

struct GameStart {
    std::unique_ptr<sb::World> world;
    std::string error;  // empty when the start scene is loading
};

// Starts the game (startGameWorld, with the stand-ins given or the desktop ones), registers a
// scene file named by --scene, and asks for the first scene: --scene when given, else "GamePlay" for --level N (with level and bike stored
// as the menus would), else the first of the build list.
GameStart startGame(const Options& options, const StandIns& standIns = {});

}  // namespace app
