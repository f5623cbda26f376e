#pragma once
// A level of the game's own content as `stuntbike --headless --autoplay --level N [--flow
// rider]` rides it, inside the benchmark's process.

#include <memory>
#include <optional>

#include "qa/autoplay/autoplay_system.h"
#include "qa/autoplay/ride_referee.h"
#include "replay/game_start.h"

namespace sbbench {

inline const char* flowName(app::LevelFlow flow) { return flow == app::LevelFlow::Rider ? "rider" : "controller"; }

// The world of a level ride with the riding bot on; null without the game's content.
inline std::unique_ptr<sb::World> levelWorld(int level, app::LevelFlow flow = app::LevelFlow::Controller) {
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.level = level;
    options.flow = flow;
    app::GameStart game = app::startGame(options);
    if (!game.error.empty()) return nullptr;
    game.world->addSystem(std::make_unique<app::AutoplaySystem>(*game.world));
    return std::move(game.world);
}

// Rides in 1/60 s frames until the referee sees the end (or 15 minutes of frames pass).
inline std::optional<app::RideOutcome> rideToEnd(sb::World& world) {
    app::RideReferee referee(world, 600);
    std::optional<app::RideOutcome> outcome;
    for (int i = 0; i < 60 * 900 && !outcome; ++i) {
        world.frame(1.0 / 60);
        outcome = referee.check();
    }
    return outcome;
}

}  // namespace sbbench
