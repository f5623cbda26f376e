// Every course ridden to the finish by the riding bot: in the level-controller flow on the
// slowest and the fastest bike, inside 70 % of the level's ride-clock limit and without a
// fall; in the rider-trigger flow on the first bike, inside 70 % of the countdown, with every
// chance left.

#include <cmath>

#include "content_support.h"
#include "course/Gameplaytime.h"
#include "course/TimeUPHandler.h"
#include "level/LevelControlling.h"
#include "level/PlayerHandler.h"
#include "shared/UiObjectController.h"

using contenttest::GameplayWorld;

namespace {

struct Ride {
    bool won = false;
    double seconds = 0;  // from the ride start to the finish
    int falls = 0;
};

Ride rideLevel(int levelIndex, int vehicle) {
    GameplayWorld g;
    g.select(levelIndex, vehicle);
    g.autoplay();
    g.load();
    Ride r;
    // Intro and countdown first, then the ride until the level ends.
    if (!g.runUntil([] { return GameplayController::gamestarted(); }, 30)) return r;
    double start = g.world.gameTime();
    const double limit = Gameplaytime::kMin[levelIndex] * 60.0 + Gameplaytime::kSec[levelIndex];
    g.runUntil([] { return GameplayController::gameEnd(); }, limit + 30);
    r.seconds = g.world.gameTime() - start;
    r.falls = GameplayController::chance();
    GameplayController* gc = GameplayController::instance().get();
    g.world.advance(6.5, contenttest::kStep);  // the win panel comes 5 s after the finish
    r.won = gc && gc->GamewinPanel && gc->GamewinPanel->switchedOn();
    return r;
}

class CourseRide : public ::testing::TestWithParam<int> {};

TEST_P(CourseRide, TheBotFinishesOnTheFirstAndTheLastBikeWithoutAFall) {
    const int level = GetParam();
    // The ride clock's effective limit: after the first minute each one lasts 58 s.
    const double m = Gameplaytime::kMin[level], s = Gameplaytime::kSec[level];
    const double limit = s >= 1 ? (s - 1) + 58 * m : 58 * m;
    for (int bike : {0, 10}) {
        SCOPED_TRACE("bike " + std::to_string(bike));
        Ride r = rideLevel(level, bike);
        EXPECT_TRUE(r.won) << "level " << level + 1 << " not won after " << r.seconds << " s";
        EXPECT_EQ(r.falls, 0);
        // The clock matters (the bot takes 40 % of it or more on the later levels), and leaves
        // a player time for falls; the two flows' clocks differ by up to a quarter on the same
        // course, so the bound is the later levels' upper one.
        EXPECT_LT(r.seconds, limit * 0.7) << "the bot should have time to spare for a player's falls";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CourseRide, ::testing::Range(0, 20),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace

namespace {

// The rider-trigger flow's countdown clock: its table for level indices 0 to 14, the scene's
// 6:30 beyond; after the first minute each one lasts 58 s.
double countdownLimit(int level) {
    const double m = level < TimeUPHandler::kLimitCount ? TimeUPHandler::kMins[level] : 6;
    const double s = level < TimeUPHandler::kLimitCount ? TimeUPHandler::kSecs[level] : 30;
    return (s - 1) + 58 * m;
}

class RiderFlowRide : public ::testing::TestWithParam<int> {};

TEST_P(RiderFlowRide, TheBotFinishesOnTheFirstBikeWithEveryChanceLeft) {
    const int level = GetParam();
    GameplayWorld g(app::LevelFlow::Rider);
    g.select(level, 0);
    g.autoplay();
    g.load();
    ASSERT_TRUE(LevelControlling::Instance());
    const double start = g.world.gameTime();
    UiObjectController* panels = UiObjectController::Instance();
    ASSERT_TRUE(panels);
    bool done = g.runUntil(
        [&] {
            return panels->levelCompletePanel->switchedOn() || panels->levelFailPanel->switchedOn() || panels->timeUpPanel->switchedOn();
        },
        countdownLimit(level) + 10);
    ASSERT_TRUE(done);
    EXPECT_TRUE(panels->levelCompletePanel->switchedOn()) << "level " << level + 1;
    EXPECT_LT(g.world.gameTime() - start, countdownLimit(level) * 0.7);
    ASSERT_TRUE(PlayerHandler::Instance());
    EXPECT_EQ(PlayerHandler::Instance()->remainingChance, 3);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, RiderFlowRide, ::testing::Range(0, 20),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
