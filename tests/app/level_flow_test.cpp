// --flow picks which gameplay scene file the name "GamePlay" loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "startup/game_world.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace {

class LevelFlows : public ::testing::Test {
protected:
    sbtest::TempFolder folder{"flows"};
    std::filesystem::path content = folder.path();
    void SetUp() override {
        std::filesystem::create_directories(content / "scenes");
        for (const char* name : {"Splash", "MainMenu", "GamePlay", "GamePlayRider", "Extra"}) {
            // Each file holds one object named after the file, such as GamePlayRiderMarker, which
            // later shows which file was loaded.
            std::ofstream(content / "scenes" / (std::string(name) + ".json"))
                << R"({"scene": ")" << name << R"(", "objects": [{"id": "m", "name": ")" << name << R"(Marker"}]})";
        }
    }

    app::Options options(app::LevelFlow flow) {
        app::Options o = sbtest::gameOptions(flow);
        o.contentDir = content;
        return o;
    }

    std::string gamePlayMarker(app::LevelFlow flow) {
        sbtest::ScriptedGame game(options(flow));
        sb::World* world = &game.world;
        EXPECT_EQ(world->scenes().buildIndexOf("GamePlay"), 2);
        EXPECT_EQ(world->scenes().nameAt(0), "Splash");
        world->scenes().load("GamePlay");
        world->frame(1.0 / 60);
        EXPECT_EQ(world->scenes().activeName(), "GamePlay");
        for (const char* marker : {"GamePlayMarker", "GamePlayRiderMarker"})
            if (world->find(marker)) return marker;
        return "";
    }
};

TEST_F(LevelFlows, TheControllerFlowIsTheDefaultAndTheRiderFlowTakesTheSameName) {
    EXPECT_EQ(gamePlayMarker(app::LevelFlow::Controller), "GamePlayMarker");
    EXPECT_EQ(gamePlayMarker(app::LevelFlow::Rider), "GamePlayRiderMarker");
}

TEST_F(LevelFlows, TheRiderFlowNeedsItsSceneFile) {
    std::filesystem::remove(content / "scenes" / "GamePlayRider.json");
    sb::ScriptedServices services;
    EXPECT_THROW(app::startGameWorld(options(app::LevelFlow::Rider), sbtest::scriptedStandIns(services)), std::runtime_error);
}

}  // namespace
