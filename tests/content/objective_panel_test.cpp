// The objective panel that opens a ride of the rider-trigger flow, on the real scene: the world
// stands still under it (no game time, the countdown at its full limit) until its OK, which the
// riding bot presses at once and the human-like rider after reading the panel.

#include "content_support.h"
#include "course/TimeUPHandler.h"
#include "platform/physics/follow_camera.h"
#include "shared/UiObjectController.h"

using contenttest::GameplayWorld;

namespace {

struct Reader {
    const char* name;
    bool human;
    double pressedAfter;  // real seconds the panel stays up
};

class ObjectivePanel : public ::testing::TestWithParam<Reader> {};

TEST_P(ObjectivePanel, HoldsTheWorldStillUntilTheBotPressesItsOk) {
    const Reader reader = GetParam();
    GameplayWorld g(app::LevelFlow::Rider);
    g.select(0, 0);
    g.load();
    if (reader.human)
        g.world.addSystem(std::make_unique<app::AutoplaySystem>(g.world, app::HumanRiderSettings{}));
    else
        g.autoplay();
    sb::SceneObject* panel = UiObjectController::Instance()->objectivePanel.get();
    sb::Text* clock = g.world.findFirst<TimeUPHandler>(true)->timetext.get();
    ASSERT_TRUE(panel->liveInScene());
    EXPECT_DOUBLE_EQ(g.world.timeScale(), 0);
    const double gameTime = g.world.gameTime();
    // Behind the panel the view is the ride's: its camera stands behind the bike, not where the
    // scene put it (it eases in game time, and none passes).
    sb::SceneObject* bike = g.world.findTagged("Player");
    auto* camera = bike->findComponentBelow<sb::FollowCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_LT(glm::distance(camera->transform().position(), bike->transform().position() + camera->offset), 0.01f);

    double up = 0;
    while (panel->liveInScene() && up < 10) {
        EXPECT_DOUBLE_EQ(g.world.gameTime(), gameTime);
        g.world.frame(contenttest::kStep);
        up += contenttest::kStep;
    }
    EXPECT_FALSE(panel->liveInScene());
    EXPECT_NEAR(up, reader.pressedAfter, 2 * contenttest::kStep);
    EXPECT_EQ(clock->text, "03 : 15") << "the countdown stood at level 1's full limit";
    EXPECT_DOUBLE_EQ(g.world.timeScale(), 1);
    g.world.advance(1, contenttest::kStep);
    EXPECT_GT(g.world.gameTime(), gameTime);
    EXPECT_EQ(clock->text, "03 : 14");
}

INSTANTIATE_TEST_SUITE_P(Bots, ObjectivePanel,
                         ::testing::Values(Reader{"RidingBot", false, 0},
                                           Reader{"HumanLikeRider", true, app::ObjectiveReader::kHumanReadingSeconds}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
