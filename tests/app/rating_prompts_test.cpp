// The rating prompts a player meets on the real gameplay scene with the desktop stand-ins: one
// ask a win (the store's review card after an even level's win, the win panel's own rating strip
// after the others), no card again once the player has rated on it, even after a restart, and
// never a card over the game's own strip.

#include <gtest/gtest.h>

#include "level/GameplayController.h"
#include "platform/review/desktop_review.h"
#include "replay/game_start.h"
#include "services/InAppReviewHandling.h"
#include "support/temp_folder.h"

namespace {

constexpr double kStep = 1.0 / 60;

class RatingPrompts : public ::testing::Test {
protected:
    sbtest::TempFolder data{"rating"};
    std::unique_ptr<sb::World> world;

    // Starts the level (its number, 1 to 20) on the kept saved game and wins it: the win panel
    // is up when this returns.
    void win(int level) {
        app::Options o;
        o.headless = true;
        o.level = level;
        o.dataDir = data.path().string();
        world.reset();
        app::GameStart g = app::startGame(o);
        ASSERT_EQ(g.error, "");
        world = std::move(g.world);
        for (int i = 0; i < 30 * 60 && !GameplayController::gamestarted(); ++i) world->frame(kStep);
        ASSERT_TRUE(GameplayController::gamestarted());
        GameplayController::gameWin() = true;
        world->advance(5.2, kStep);
        ASSERT_TRUE(world->find("GameWinPanel"));
    }
    sb::DesktopStoreReview& store() { return *world->service<sb::DesktopStoreReview>(); }
    bool stripShown() { return world->find("RateUsPanel") != nullptr; }
};

TEST_F(RatingPrompts, OneAskAWinAndNoCardOnceRated) {
    win(1);
    EXPECT_TRUE(store().dialog().open);
    EXPECT_FALSE(stripShown());
    store().chooseStars(5);
    ASSERT_TRUE(store().submit());

    win(2);
    EXPECT_FALSE(store().dialog().open);
    EXPECT_TRUE(stripShown());

    win(3);  // the store remembers the rating across the restart
    EXPECT_FALSE(store().dialog().open);
    EXPECT_FALSE(stripShown());
}

TEST_F(RatingPrompts, TheCardNeverComesOverTheGamesOwnStrip) {
    win(2);
    ASSERT_TRUE(stripShown());
    InAppReviewHandling::instance()->RateUSINAPP();
    world->frames(3, kStep);
    EXPECT_FALSE(store().dialog().open);
    EXPECT_FALSE(store().memory().lastShown.has_value());  // an ask that showed nothing costs no quiet days
}

}  // namespace
