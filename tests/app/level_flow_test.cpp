// --flow picks which gameplay scene file the name "GamePlay" loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "startup/content_paths.h"
#include "startup/game_world.h"
#include "support/temp_folder.h"

namespace {

// Gives each test a small content folder of its own. `content` is initialised from `folder`, so it
// has to stay declared after it.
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

    // Builds a world for the flow, loads "GamePlay" and returns the name of the marker found, or
    // an empty string if there is neither.
    std::string gamePlayMarker(app::LevelFlow flow) {
        app::Options options;
        options.headless = true;
        options.contentDir = content.string();
        options.dataDir = (content / "data").string();
        options.flow = flow;
        auto world = app::makeWorld(options);
        app::registerGameScenes(*world, options);
        // The name and its build index must be the same in both flows, so code that loads by
        // either needs no knowledge of the flow.
        EXPECT_EQ(world->scenes().buildIndexOf("GamePlay"), 2);
        EXPECT_EQ(world->scenes().nameAt(0), "Splash");
        world->scenes().load("GamePlay");
        // The load is given a frame to take effect before the active scene is read.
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
    app::Options options;
    options.contentDir = content.string();
    options.dataDir = (content / "data").string();
    options.flow = app::LevelFlow::Rider;
    auto world = app::makeWorld(options);
    // The missing file must show when scenes are registered, not later when the level is loaded.
    EXPECT_THROW(app::registerGameScenes(*world, options), std::runtime_error);
}

}  // namespace
