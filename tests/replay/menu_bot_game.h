#pragma once
// A game that starts at the main menu with the riding bot on it, as a player's game starts:
// the replay tests that record a ride joined from the menus begin here.

#include <gtest/gtest.h>

#include "qa/autoplay/autoplay_system.h"
#include "replay/game_start.h"

namespace sbtest {

struct MenuBotGame {
    app::Options options;
    app::GameStart game;
    sb::World& world() { return *game.world; }
};

// The game at "MainMenu" (seed 3), 2.5 s on: the menus have come up and the bot stands ready.
inline MenuBotGame menuBotGame(app::LevelFlow flow = app::LevelFlow::Controller) {
    MenuBotGame g;
    g.options.headless = true;
    g.options.autoplay = true;
    g.options.scene = "MainMenu";
    g.options.seed = 3;
    g.options.flow = flow;
    g.game = app::startGame(g.options);
    EXPECT_EQ(g.game.error, "");
    if (g.game.world) {
        g.world().addSystem(app::autoplayFor(g.world(), g.options));
        g.world().advance(2.5);
    }
    return g;
}

}  // namespace sbtest
