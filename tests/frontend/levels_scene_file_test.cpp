/*
 * Loads the level list from a JSON scene file instead of the builder functions and follows one
 * choice to gameplay: press a level, see the loading screen, tap, and arrive in GamePlay. Objects
 * are found by name, so the file has to use the names this test looks up.
 */
#include <gtest/gtest.h>

#include "frontend_scenes.h"
#include "platform/core/scene_file.h"
#include "shared/PrefsHandler.h"

using namespace sb;
using namespace fetest;

namespace {

// The level list and loading screen wired in a scene file, as the content will wire them.
class LevelListSceneFile : public FrontEndTest {};

TEST_F(LevelListSceneFile, ALevelListFromASceneFileStartsTheChosenLevel) {
    const std::filesystem::path file = std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "tests/fixtures/frontend_level_list.json";
    world.scenes().add("frontend_level_list", SceneFactory([file] { return std::make_unique<SceneFileBlueprint>(file); }));
    world.scenes().add("GamePlay", buildGameplay);
    PrefsHandler::setUnlockedLevel(2);
    open("frontend_level_list");
    // When the load fails, the captured log is printed as the reason, and the test stops here
    // because later lookups would find nothing.
    ASSERT_EQ(world.scenes().activeName(), "frontend_level_list") << [&] {
        std::string all;
        for (auto& l : log.lines()) all += l.text + "\n";
        return all;
    }();
    EXPECT_FLOAT_EQ(AudioManagerMM::Instance()->mmSound->volume, 0.5f);

    must(world, "LevelSelectionPanel").setSwitchedOn(true);
    world.frame(kStep);
    EXPECT_TRUE(press(world, "Level2"));
    // The stored index counts from 0, so "Level2" gives 1.
    EXPECT_EQ(PrefsHandler::SelectedLevel(), 1);
    EXPECT_TRUE(shown(world, "LoadingScreen"));
    // After these 1.3 simulated seconds the tap button has to be on show, or the press returns
    // false.
    world.advance(1.3);
    EXPECT_TRUE(press(world, "LoadingTapButton"));
    world.frames(2, kStep);
    EXPECT_EQ(world.scenes().activeName(), "GamePlay");
}

}  // namespace
