/*
 * Checks that the age question is put to the player once per store, and which slider values let
 * the panel close. Each GameRun is a fresh world over a SQLite file in a temporary folder, so a
 * second run on the same file finds what the first one stored. The first run sits in its own
 * block, so its world is destroyed before the second one opens the file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend_scenes.h"
#include "support/temp_folder.h"

using namespace sb;
using namespace fetest;

namespace {

// One run of the game on a store kept on disk: the menu with its age gate.
struct GameRun {
    explicit GameRun(const std::filesystem::path& file)
        : world([&] {
              // The options own the store through a unique_ptr, so they are built in place and the
              // world has its store before any scene loads.
              WorldOptions o;
              o.prefs = std::make_unique<SqlitePreferenceStore>(file);
              return o;
          }()) {
        world.scenes().add("MainMenu", buildMenuParts);
        world.scenes().load("MainMenu");
        world.frames(2, kStep);
    }
    bool panelShown() { return shown(world, "AgePanel"); }
    void slide(float v) { must(world, "AgeSlider").findComponent<Slider>()->setValue(v); }
    World world;
};

class AgeGateTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder / "prefs.db"; }
    sbtest::TempFolder folder{"agegate"};
};

TEST_F(AgeGateTest, AsksOnceAndStoresTheFlagTheMomentItOpens) {
    {
        GameRun first(file());
        EXPECT_TRUE(first.panelShown());
        // The flag is already 1 while the panel is still open and unanswered.
        EXPECT_EQ(first.world.prefs().getInt("PrivacyAge"), 1);
        // Age 0 is refused silently; a positive age closes the panel.
        EXPECT_TRUE(press(first.world, "AgreeButton"));
        EXPECT_TRUE(first.panelShown());
        first.slide(1);
        EXPECT_EQ(textOf(first.world, "AgeText"), "1 Year(s) old");
        press(first.world, "AgreeButton");
        EXPECT_FALSE(first.panelShown());
    }
    GameRun second(file());
    EXPECT_FALSE(second.panelShown());
}

TEST_F(AgeGateTest, QuittingWithThePanelOpenDoesNotAskAgain) {
    {
        GameRun first(file());
        EXPECT_TRUE(first.panelShown());
        first.world.requestQuit();
    }
    GameRun second(file());
    EXPECT_FALSE(second.panelShown());
}

TEST_F(AgeGateTest, TheLabelTruncatesTheSliderValue) {
    GameRun run(file());
    // Rounding would give 19 for 18.7 and 1 for 0.9, so these two values tell truncation from
    // rounding.
    for (auto [value, label] : {std::pair{18.7f, "18 Year(s) old"}, std::pair{0.9f, "0 Year(s) old"}, std::pair{42.0f, "42 Year(s) old"}}) {
        run.slide(value);
        EXPECT_EQ(textOf(run.world, "AgeText"), label);
    }
    run.slide(0.5f);  // above zero, though the label reads 0
    press(run.world, "AgreeButton");
    EXPECT_FALSE(run.panelShown());
}

}  // namespace
