// The stuck watch on a bike the test holds in place (or moves) by hand: the hint comes after
// stuckSeconds of held throttle without moving on, the put-back putBackSeconds later as a fall
// into the world's fall volume; letting go pauses the wait, moving on, a pause or a bike out of
// the player's hands spare it.

#include <gtest/gtest.h>

#include "level/StuckWatch.h"
#include "physics/physics_fixture.h"
#include "platform/input/riding_input.h"

using namespace sb;

namespace {

constexpr double kFrame = 1.0 / 60;

struct StuckWorld {
    World world;
    std::shared_ptr<RidingInput> input = std::make_shared<RidingInput>();
    SceneObject* bikeObject = nullptr;
    MotorbikeController* bike = nullptr;
    SceneObject* hint = nullptr;
    sbtest::EntryRecorder* falls = nullptr;

    StuckWorld() {
        world.makeCurrent();
        world.provide(input);
        world.provide(std::make_shared<FallVolumeTags>(FallVolumeTags{{"fail"}}));
        bikeObject = &world.createObject("Bike");
        bikeObject->setTag("Player");
        bikeObject->addComponent<BoxShape>();
        bike = &bikeObject->addComponent<MotorbikeController>();
        SceneObject& volume = world.createObject("FallVolume");
        volume.setTag("fail");
        volume.addComponent<BoxShape>().isTrigger = true;
        falls = &volume.addComponent<sbtest::EntryRecorder>();
        hint = &world.createObject("Hint");
        hint->setSwitchedOn(false);
        world.createObject("Watch").addComponent<StuckWatch>().hint = hint;
        world.frames(2, kFrame);
    }
    void run(double seconds) { world.frames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
};

TEST(StuckWatch, HeldThrottleThatGetsNowhereShowsTheWayBackThenPutsTheBikeBackOnce) {
    StuckWorld w;
    w.input->throttle = 0.2f;
    w.run(StuckWatch::kStuckSeconds - 0.1);
    EXPECT_FALSE(w.hint->switchedOn());
    w.run(0.2);
    EXPECT_TRUE(w.hint->switchedOn());
    w.run(StuckWatch::kPutBackSeconds - 0.2);
    EXPECT_EQ(w.falls->triggers(), 0);
    w.run(0.2);
    ASSERT_EQ(w.falls->triggers(), 1);
    EXPECT_EQ(w.falls->heard[0].otherObject, "Bike");
    EXPECT_FALSE(w.hint->switchedOn());
    // Still held where it was (the test's volume puts nothing back): another whole wait first.
    w.run(StuckWatch::kStuckSeconds - 0.1);
    EXPECT_FALSE(w.hint->switchedOn());
    EXPECT_EQ(w.falls->triggers(), 1);
}

TEST(StuckWatch, LettingGoPausesTheWaitAndTheHintsCountRunsOnWhateverIsHeld) {
    StuckWorld w;
    w.run(20);  // standing still without trying to ride is not stuck
    EXPECT_FALSE(w.hint->switchedOn());
    w.input->boost = true;
    w.run(2);
    w.input->boost = false;
    w.run(5);
    EXPECT_FALSE(w.hint->switchedOn());
    w.input->throttle = 1;
    w.run(1.1);
    EXPECT_TRUE(w.hint->switchedOn()) << "two seconds of boost and one of throttle";
    w.input->throttle = 0;
    w.run(StuckWatch::kPutBackSeconds);
    EXPECT_EQ(w.falls->triggers(), 1);
}

TEST(StuckWatch, MovingOnAPauseOrABikeOutOfThePlayersHandsSparesIt) {
    {
        SCOPED_TRACE("moving on");
        StuckWorld w;
        w.input->throttle = 1;
        for (int i = 0; i < 10; ++i) {  // 1.2 m a second: slow, but moving on
            w.run(1);
            w.bikeObject->transform().setPosition({0, 0, 1.2f * float(i + 1)});
        }
        EXPECT_FALSE(w.hint->switchedOn());
    }
    {
        SCOPED_TRACE("paused");
        StuckWorld w;
        w.input->throttle = 1;
        w.run(2);
        w.world.setTimeScale(0);
        w.run(30);
        EXPECT_FALSE(w.hint->switchedOn());
        w.world.setTimeScale(1);
        w.run(1.1);
        EXPECT_TRUE(w.hint->switchedOn());
    }
    {
        SCOPED_TRACE("out of the player's hands");
        StuckWorld w;
        w.input->throttle = 1;
        w.run(StuckWatch::kStuckSeconds + 0.1);
        ASSERT_TRUE(w.hint->switchedOn());
        w.bike->setPlayerControl(false);
        w.run(StuckWatch::kPutBackSeconds + 1);
        EXPECT_FALSE(w.hint->switchedOn());
        EXPECT_EQ(w.falls->triggers(), 0);
    }
}

}  // namespace
