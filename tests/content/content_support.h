#pragma once
// Loading the real gameplay scenes headless, as the game does, with stand-in services, the
// physics and the riding bot.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "level/GameplayController.h"
#include "platform/appservices/service_setup.h"
#include "platform/core/scene_file.h"
#include "platform/input/riding_input.h"
#include "platform/physics/physics.h"
#include "qa/autoplay/autoplay_system.h"
#include "startup/game_world.h"

namespace contenttest {

inline const std::filesystem::path kContent = std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "content";
constexpr double kStep = 1.0 / 60.0;

struct GameplayWorld {
    sb::World world;
    sb::ScriptedServices services;
    std::shared_ptr<sb::RidingInput> input = std::make_shared<sb::RidingInput>();

    // `file` is a scene file of content/scenes/, registered under the name "GamePlay".
    explicit GameplayWorld(const std::string& file = "GamePlay.json") : services(sb::installScriptedServices(world)) {
        world.makeCurrent();
        sb::PhysicsSimulation::install(world);
        world.provide(input);
        app::provideSharedTables(world, kContent / "tables.json");
        std::filesystem::path path = kContent / "scenes" / file;
        world.scenes().add("GamePlay", sb::SceneFactory([path] { return std::make_unique<sb::SceneFileBlueprint>(path); }));
    }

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
