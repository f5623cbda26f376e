/*
 * Plays the rider handler through whole scenes. Each test builds its own RiderFlowScene, causes
 * falls, checkpoints, finishes or button presses, lets frames pass and then reads the handler's
 * chances, the bike's pose, the panels and the sounds. Events are mostly sent straight to the bike
 * with enter(); the checkpoint test moves the bike through a real simulation instead. Delays are
 * pinned by checking just before and just after the moment they end.
 */
#include <cmath>

#include "riderflow_scene.h"

using namespace sb;
using riderflow::RiderFlowScene;

namespace {

// Compares rotations by the absolute dot product, because a quaternion and its negative are the
// same rotation. The 0.99999 limit lets about half a degree of difference pass.
bool samePose(const SceneObject& a, const SceneObject& b) {
    return glm::length(a.transform().position() - b.transform().position()) < 1e-4f &&
           std::abs(glm::dot(a.transform().rotation(), b.transform().rotation())) > 0.99999f;
}

TEST(Rider, StartsWithThreeChancesAndTheRespawnPoseAtTheStart) {
    RiderFlowScene s;
    EXPECT_EQ(PlayerHandler::Instance(), s.rider);
    EXPECT_EQ(s.rider->remainingChance, 3);
    EXPECT_EQ(s.rider->startPos.get(), s.startPos);
    EXPECT_EQ(s.rider->resetPos.get(), s.resetPos);
    EXPECT_EQ(s.rider->vehicelAudioOff.get(), s.bikeSound);
    EXPECT_TRUE(samePose(*s.resetPos, *s.startPos));
}

TEST(Rider, AFallWithoutCheckpointsPutsTheRiderBackAtTheStart) {
    RiderFlowScene s;
    // Away from the start marker at (0, 1, 5), so the pose check can only pass if the fall moved
    // the bike.
    s.bike->transform().setPosition({0, -3, 40});
    SceneObject& fail = s.volume("fail");
    s.enter(fail);
    EXPECT_TRUE(samePose(*s.bike, *s.startPos));
    EXPECT_EQ(s.rider->remainingChance, 2);
    EXPECT_TRUE(s.log.containsError("RemainingChance :2"));
}

TEST(Rider, ThreeFallsHideTheStarsInOrderThenFailTheLevelWhereTheRiderFell) {
    RiderFlowScene s;
    SceneObject& fail = s.volume("fail");
    struct Step {
        int chances;
        bool star3, star2;
    };
    // The first fall goes from 3 chances to 2 and hides star 3; the second goes to 1 and hides
    // star 2.
    for (Step step : {Step{2, false, true}, Step{1, false, false}}) {
        s.enter(fail);
        EXPECT_EQ(s.rider->remainingChance, step.chances);
        EXPECT_EQ(s.star3->object().switchedOn(), step.star3);
        EXPECT_EQ(s.star2->object().switchedOn(), step.star2);
        EXPECT_TRUE(s.star1->object().switchedOn());
        EXPECT_FALSE(s.failPanel->switchedOn());
        // One second outlasts the 0.7 s freeze, so the next fall meets a released body.
        s.run(1);
    }
    const Vec3 fellAt{0, -7, 60};
    // No marker stands here, so a respawn on the last fall would show as a changed position.
    s.bike->transform().setPosition(fellAt);
    s.enter(fail);
    EXPECT_EQ(s.rider->remainingChance, 0);
    EXPECT_TRUE(s.log.containsError("RemainingChance :0"));
    EXPECT_TRUE(s.failPanel->switchedOn());
    EXPECT_FALSE(s.bikeSound->switchedOn());
    EXPECT_EQ(s.bike->transform().position(), fellAt);
    EXPECT_TRUE(s.star1->object().switchedOn()) << "the first star is never hidden";
    EXPECT_EQ(s.coins(), 300);
}

TEST(Rider, TheResetButtonSpendsChancesLikeAFall) {
    RiderFlowScene s;
    // Three presses take the chances from 3 to 0, and the last one opens the fail panel.
    for (int i = 0; i < 3; ++i) {
        s.buttons->ResetPosBtnClick();
        s.run(1);
    }
    EXPECT_EQ(s.rider->remainingChance, 0);
    EXPECT_TRUE(s.failPanel->switchedOn());
}

TEST(Rider, ARespawnFreezesTheBodyForPointSevenSeconds) {
    RiderFlowScene s;
    s.body->setVelocity({0, 0, 12});
    s.enter(s.volume("fail"));
    EXPECT_TRUE(s.body->isKinematic());
    EXPECT_EQ(s.body->velocity(), Vec3(0));
    // 39 frames, then 6 more: the body is still held at 0.65 s and free at 0.75 s, which brackets
    // the 0.7 s.
    s.run(0.65);
    EXPECT_TRUE(s.body->isKinematic());
    s.run(0.1);
    EXPECT_FALSE(s.body->isKinematic());
}

TEST(Rider, OverlappingRespawnsReleaseTheBodyWhenTheFirstFreezeEnds) {
    RiderFlowScene s;
    s.rider->remainingChance = 10;
    SceneObject& fail = s.volume("fail");
    s.enter(fail);
    // The first freeze ends at 0.7 s; the second begins at 0.4 s and would end at 1.1 s. A body
    // that is free at 0.75 s therefore shows that the second fall does not extend the first
    // freeze.
    s.run(0.4);
    s.enter(fail);
    EXPECT_TRUE(s.body->isKinematic());
    s.run(0.25);  // 0.65 s after the first
    EXPECT_TRUE(s.body->isKinematic());
    s.run(0.1);  // 0.75 s after the first, 0.35 s after the second
    EXPECT_FALSE(s.body->isKinematic());
    s.run(0.4);  // past the second freeze: it releases again, and nothing is left frozen
    EXPECT_FALSE(s.body->isKinematic());
}

TEST(Rider, ACheckpointMovesTheRespawnPoseOnceAndFlashesItsPicture) {
    RiderFlowScene s({.physics = true});
    SceneObject& checkpoint = s.volume("checkpoint", {0, 2, 30});
    // Tilted differently from the start marker's 10 degrees, so samePose also proves that the
    // rotation was taken over.
    checkpoint.transform().setAnglesDegrees({-15, 0, 0});
    checkpoint.addComponent<BoxShape>().isTrigger = true;
    s.run(0.05);
    s.bike->transform().setPosition({0, 2, 30});  // into the volume
    s.run(0.05);
    EXPECT_TRUE(samePose(*s.resetPos, checkpoint));
    EXPECT_FALSE(checkpoint.switchedOn());
    EXPECT_TRUE(s.checkPointImg->object().switchedOn());
    EXPECT_TRUE(s.checkPointSound->isPlaying());
    // The picture is still up 1.15 s after the bike was moved and gone at 1.3 s.
    s.run(1.1);
    EXPECT_TRUE(s.checkPointImg->object().switchedOn());
    s.run(0.15);
    EXPECT_FALSE(s.checkPointImg->object().switchedOn());

    // Back through the same spot: the passed checkpoint is gone, nothing repeats.
    s.checkPointSound->stop();
    // Moved off the checkpoint so that a second pass, if it still counted, would be seen to move
    // it back.
    s.resetPos->transform().setPosition({0, 0, 0});
    s.bike->transform().setPosition({0, 2, 20});
    s.run(0.05);
    s.bike->transform().setPosition({0, 2, 30});
    s.run(0.05);
    EXPECT_EQ(s.resetPos->transform().position(), Vec3(0));
    EXPECT_FALSE(s.checkPointImg->object().switchedOn());
    EXPECT_FALSE(s.checkPointSound->isPlaying());

    // A fall after the checkpoint puts the rider back there.
    s.resetPos->transform().setPosition({0, 2, 30});
    s.enter(s.volume("fail"));
    EXPECT_EQ(s.bike->transform().position(), Vec3(0, 2, 30));
}

TEST(Rider, TheFinishSilencesTheBikeAndHandsOverAfterOnePointSixSeconds) {
    RiderFlowScene s;
    s.enter(s.volume("finish"));
    EXPECT_TRUE(s.confetti->switchedOn());
    EXPECT_FALSE(s.bikeSound->switchedOn());
    s.run(1.55);
    EXPECT_FALSE(s.completePanel->switchedOn());
    s.run(0.1);
    EXPECT_TRUE(s.completePanel->switchedOn());
    EXPECT_FALSE(s.confetti->switchedOn());
    EXPECT_EQ(s.earning(0), "500");
}

TEST(Rider, UntaggedVolumesDoNothing) {
    RiderFlowScene s;
    s.enter(s.volume(""));
    // Longer than both the 0.7 s freeze and the 1.6 s finish delay, so a late effect would show as
    // well.
    s.run(2);
    EXPECT_EQ(s.rider->remainingChance, 3);
    EXPECT_TRUE(s.bikeSound->switchedOn());
    EXPECT_FALSE(s.completePanel->switchedOn());
}

TEST(Rider, ASecondRiderHandlerRemovesItsOwnObject) {
    RiderFlowScene s;
    SceneObject& other = s.world.createObject("Second bike");
    other.addComponent<PlayerHandler>();
    // The reference turns false once its object is gone; the plain reference `other` must not be
    // used after the frames below.
    ObjectRef ref(&other);
    s.run(0.05);
    EXPECT_FALSE(ref);
    EXPECT_EQ(PlayerHandler::Instance(), s.rider);
}

}  // namespace
