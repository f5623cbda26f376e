#pragma once
// A test's game, started as every run starts one (app::startGameWorld): the options a test's
// game is made with, and the scripted stand-ins it is handed for the services outside the game.

#include <memory>

#include "platform/appservices/service_setup.h"
#include "startup/game_world.h"
#include "startup/options.h"

namespace sbtest {

// Headless, the game's own content, the saved game in memory (as a bot ride keeps it: no bot
// rides unless the test adds one).
inline app::Options gameOptions(app::LevelFlow flow = app::LevelFlow::Controller) {
    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.flow = flow;
    return o;
}

// The scripted stand-ins (sb::installScriptedServices), kept in `into` for the test to steer.
inline app::StandIns scriptedStandIns(sb::ScriptedServices& into) {
    return [&into](sb::World& world) { into = sb::installScriptedServices(world); };
}

// The world of a game with the scripted stand-ins, as a QA script's game is but for its doubles.
struct ScriptedGame {
    std::unique_ptr<sb::World> owned;
    sb::ScriptedServices services;  // gone before the world, as ever
    sb::World& world;
    explicit ScriptedGame(const app::Options& options = gameOptions()) : world(start(options)) {}

private:
    sb::World& start(const app::Options& options) {
        owned = app::startGameWorld(options, scriptedStandIns(services));
        return *owned;
    }
};

}  // namespace sbtest
