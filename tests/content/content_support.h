#pragma once
// Loading the real gameplay scenes headless, in a game started as every run starts one, with
// the scripted stand-in services and the riding bot.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "level/GameplayController.h"
#include "platform/input/riding_input.h"
#include "platform/physics/physics.h"
#include "qa/autoplay/autoplay_system.h"
#include "support/test_game.h"

namespace contenttest {

constexpr double kStep = 1.0 / 60.0;

// "GamePlay" is the flow's gameplay scene, as --flow picks it.
struct GameplayWorld {
    sbtest::ScriptedGame game;
    sb::World& world = game.world;
    sb::ScriptedServices& services = game.services;
    sb::RidingInput* input = world.service<sb::RidingInput>();

    explicit GameplayWorld(app::LevelFlow flow = app::LevelFlow::Controller) : game(sbtest::gameOptions(flow)) {}

    void select(int levelIndex, int vehicle) {
        world.prefs().setInt("SelectedLevel", levelIndex);
        world.prefs().setInt("SelectedVehicle", vehicle);
    }
    void load() {
        world.scenes().load("GamePlay");
        world.frames(2, kStep);
    }
    void autoplay() { world.addSystem(std::make_unique<app::AutoplaySystem>(world)); }
    // Presses the OK of the objective panel that opens a rider-flow ride, as a player does (the
    // world stands still under it); in the other flow there is none and nothing happens.
    void readObjective() { app::ObjectiveReader().look(world); }

    // Runs frames until `done` holds, at most `seconds` of real time; whether it held.
    template <class F>
    bool runUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += kStep) {
            if (done()) return true;
            world.frame(kStep);
        }
        return done();
    }
};

}  // namespace contenttest
