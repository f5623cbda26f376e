// The rider's way back to the last checkpoint on the real scenes: a press puts the bike back
// at once and counts as a fall by each flow's own rules, so enough presses lose the level.

#include "content_support.h"
#include "level/LevelControlling.h"
#include "level/PlayerHandler.h"
#include "qa/autoplay/rider_bike.h"
#include "shared/UiObjectController.h"

using contenttest::GameplayWorld;

namespace {

struct Flow {
    app::LevelFlow flow;
    int pressesToLose;  // the level-controller flow forgives three falls; the rider-trigger flow has three chances
};

class BackToCheckpoint : public ::testing::TestWithParam<Flow> {};

TEST_P(BackToCheckpoint, APressPutsTheRiderBackAndCountsAsAFall) {
    const Flow flow = GetParam();
    GameplayWorld g(flow.flow);
    g.select(0, 0);
    g.load();
    sb::MotorbikeController* bike = nullptr;
    ASSERT_TRUE(g.runUntil(
        [&] {
            bike = app::riderBike(g.world);
            return bike && bike->playerControl && (LevelControlling::instance() || GameplayController::gamestarted());
        },
        40));
    g.readObjective();
    const float startZ = bike->transform().position().z;
    g.input->throttle = 1;
    g.world.advance(3, contenttest::kStep);
    g.input->throttle = 0;
    ASSERT_GT(bike->transform().position().z, startZ + 8);

    auto falls = [] {
        return LevelControlling::instance() ? 3 - PlayerHandler::Instance()->remainingChance : GameplayController::chance();
    };
    auto lost = [] {
        if (LevelControlling::instance()) return UiObjectController::Instance()->levelFailPanel->switchedOn();
        return GameplayController::gameover() || GameplayController::gameEnd();
    };
    for (int press = 1; press <= flow.pressesToLose; ++press) {
        SCOPED_TRACE(press);
        g.input->backToCheckpoint = true;
        g.world.advance(0.2, contenttest::kStep);  // held a while: still one press
        g.input->backToCheckpoint = false;
        g.world.advance(1.0, contenttest::kStep);
        EXPECT_EQ(falls(), press);
        if (press < flow.pressesToLose) {
            EXPECT_NEAR(bike->transform().position().z, startZ, 1.0f) << "back at the start: no checkpoint passed";
            EXPECT_FALSE(lost());
        }
    }
    g.world.advance(1.0, contenttest::kStep);
    EXPECT_TRUE(lost());
}

INSTANTIATE_TEST_SUITE_P(BothFlows, BackToCheckpoint,
                         ::testing::Values(Flow{app::LevelFlow::Controller, 4}, Flow{app::LevelFlow::Rider, 3}),
                         [](const auto& info) { return info.param.pressesToLose == 4 ? "LevelController" : "RiderTrigger"; });

}  // namespace
