// Every course ridden to the finish by the riding bot, in the level-controller flow, on the
// slowest and the fastest bike: inside the level's ride-clock limit, without a fall.

#include <cmath>

#include "content_support.h"
#include "course/Gameplaytime.h"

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
    if (!g.runUntil([] { return GameplayController::gamestarted; }, 30)) return r;
    double start = g.world.gameTime();
    const double limit = Gameplaytime::kMin[levelIndex] * 60.0 + Gameplaytime::kSec[levelIndex];
    g.runUntil([] { return GameplayController::gameEnd; }, limit + 30);
    r.seconds = g.world.gameTime() - start;
    r.falls = GameplayController::chance;
    GameplayController* gc = GameplayController::instance.get();
    g.world.advance(6.5, contenttest::kStep);  // the win panel comes 5 s after the finish
    r.won = gc && gc->GamewinPanel && gc->GamewinPanel->activeSelf();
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
        EXPECT_LT(r.seconds, limit * 0.6) << "the bot should have time to spare for a player's falls";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CourseRide, ::testing::Range(0, 20),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
