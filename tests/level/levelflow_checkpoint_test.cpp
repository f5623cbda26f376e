// Checkpoint effects, respawn and the blur overlay of the level controller.

#include "levelflow_scene.h"

using namespace levelflow;

namespace {

class Checkpoints : public LevelFlowTest {
protected:
    void SetUp() override {
        // startLevel counts levels from 0 and reachStartMarker from 1, so level 0 goes with marker
        // 1. The second argument is the bike that bikeObject(1) and zones(1) return.
        startLevel(0, 1);
        reachStartMarker(1);
        world.advance(4.05);  // handed over, riding
        ASSERT_TRUE(GameplayController::gamestarted());
    }
};

TEST_F(Checkpoints, CheckPointPlaysItsSoundAndShowsTheEffectsFor1point5Seconds) {
    gc()->chancePanel->setSwitchedOn(true);  // left on by an earlier respawn
    gc()->CheckPoint();
    EXPECT_EQ(gc()->sound->oneShotCount("checkpoint"), 1);
    EXPECT_TRUE(active("Dust"));
    EXPECT_TRUE(active("CheckpointTxt"));
    // 1.45 s and then 0.1 s more put the checks at 1.45 and 1.55 s, on either side of the 1.5 s at
    // which the effects end.
    world.advance(1.45);
    EXPECT_TRUE(active("Dust"));
    EXPECT_TRUE(active("ChancePanel"));
    world.advance(0.1);
    EXPECT_FALSE(active("Dust"));
    EXPECT_FALSE(active("CheckpointTxt"));
    EXPECT_FALSE(active("ChancePanel"));
}

TEST_F(Checkpoints, RespawnPutsTheBikeAtRestOnTheRespawnPoseWithTheNormalView) {
    sb::SceneObject& bike = bikeObject(1);
    auto* body = bike.findComponent<sb::PhysicsBody>();
    // Speed, position, cameras, text and time scale are all moved away from their normal values,
    // so each check below fails if ReSpawnButton leaves its part out.
    body->setVelocity({0, 3, 12});
    body->setAngularVelocity(2);
    bike.transform().setPosition({0, -20, 80});
    CamChange& rig = zones(1);
    rig.camOrig->setSwitchedOn(false);
    rig.camround->setSwitchedOn(true);
    rig.camTop->setSwitchedOn(true);
    gc()->anotherchance->setText("Let's take");
    world.setTimeScale(0.8);
    // The tilt gives the respawn pose a rotation of its own, so a bike that only had its position
    // set would not pass.
    gc()->startPos->transform().setAnglesDegrees({-15, 0, 0});
    gc()->chancePanel->setSwitchedOn(true);

    gc()->ReSpawnButton();
    EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);
    EXPECT_EQ(gc()->anotherchance->text, "");
    EXPECT_EQ(body->velocity(), sb::Vec3(0));
    EXPECT_FLOAT_EQ(body->angularVelocity(), 2);  // the spin is left alone
    EXPECT_NEAR(glm::distance(bike.transform().position(), gc()->startPos->transform().position()), 0, 1e-4);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; abs
    // accepts both.
    EXPECT_NEAR(std::abs(glm::dot(bike.transform().rotation(), gc()->startPos->transform().rotation())), 1, 1e-5);
    EXPECT_TRUE(rig.camOrig->switchedOn());
    EXPECT_FALSE(rig.camround->switchedOn());
    EXPECT_FALSE(rig.camTop->switchedOn());
    EXPECT_FALSE(rig.camroundside->switchedOn());

    // The panel must still show at 1.55 s and be gone at 1.65 s, slightly later than after
    // CheckPoint.
    world.advance(1.55);
    EXPECT_TRUE(active("ChancePanel"));
    world.advance(0.1);
    EXPECT_FALSE(active("ChancePanel"));
}

TEST_F(Checkpoints, MotionBlurShowsAndHidesTheOverlayAndParticles) {
    gc()->MotionBlurActive();
    EXPECT_TRUE(active("Blur"));
    EXPECT_TRUE(active("ShowerParticle"));
    gc()->MotionBlurFalse();
    EXPECT_FALSE(active("Blur"));
    EXPECT_FALSE(active("ShowerParticle"));
}

}  // namespace
