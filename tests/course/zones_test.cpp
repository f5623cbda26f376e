// The bike's course zones: cameras, slow motion, captions, checkpoints, the finish and falls.

#include "level/levelflow_scene.h"

using namespace levelflow;

namespace {

// Not 0, so that a test can tell this bike's dummy from the one at index 0.
constexpr int kBike = 2;

// Brings the level to the point where the ride has begun, so that each test only has to send the
// bike into a zone.
class Zones : public LevelFlowTest {
protected:
    void SetUp() override {
        startLevel(0, kBike);
        reachStartMarker(1);
        // Waits out the start sequence; the assertion stops the test if the ride is still not
        // running, since the zone checks would then mean little.
        world.advance(4.05);
        ASSERT_TRUE(GameplayController::gamestarted());
        rig = &zones(kBike);
    }
    void enterZone(const std::string& tag) { enter(zone(tag), kBike); }
    // Borrowed from the bike; null until the end of SetUp.
    CamChange* rig = nullptr;
};

// The length matters to the typing tests: the first character appears at once and the other 25
// take 0.04 s each, which makes 1 s.
TEST_F(Zones, StartSetsTheInstanceAndTheMessage) {
    EXPECT_EQ(rig->txtStoreStr, "Let's take another chance!");
    EXPECT_EQ(rig->txtStoreStr.size(), 26u);
    EXPECT_EQ(CamChange::instance().get(), rig);
}

struct CameraRow {
    const char* tag;
    bool orig, round, top, roundside;  // rig state after the zone, from orig on, round and top off, side on
};

class CameraZones : public Zones, public ::testing::WithParamInterface<CameraRow> {};

// All four cameras are checked for each tag, so a zone that switches one it should leave alone
// fails too. None of these tags may leave time slowed.
TEST_P(CameraZones, SwitchTheRigs) {
    const CameraRow& r = GetParam();
    enterZone(r.tag);
    EXPECT_EQ(rig->camOrig->switchedOn(), r.orig);
    EXPECT_EQ(rig->camround->switchedOn(), r.round);
    EXPECT_EQ(rig->camTop->switchedOn(), r.top);
    EXPECT_EQ(rig->camroundside->switchedOn(), r.roundside);
    EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);
}

// A test name needs at least one character, so a row whose tag has none is listed as NoTag.
INSTANTIATE_TEST_SUITE_P(Rows, CameraZones,
                         ::testing::Values(CameraRow{"camround", false, true, false, true}, CameraRow{"EndCam", false, false, false, true},
                                           CameraRow{"TopCam", false, false, true, true},
                                           CameraRow{"camreturnside", true, false, false, false}, CameraRow{"", true, false, false, true},
                                           CameraRow{"done", true, false, false, true}),
                         [](const auto& info) { return info.param.tag[0] ? std::string(info.param.tag) : std::string("NoTag"); });

// The round view is entered first, so that the return has something to undo.
TEST_F(Zones, CamReturnBringsTheFollowViewBack) {
    enterZone("camround");
    enterZone("camreturn");
    EXPECT_TRUE(rig->camOrig->switchedOn());
    EXPECT_FALSE(rig->camround->switchedOn());
}

// Slowed time, the top camera and the hidden bike are set by hand, standing in for what earlier
// zones would have left behind.
TEST_F(Zones, CamReturnSideRestoresTimeAndSwapsTheDummyForTheRealBike) {
    world.setTimeScale(0.8);
    rig->camTop->setSwitchedOn(true);
    bikeObject(kBike).child(0)->setSwitchedOn(false);
    enterZone("camreturnside");
    EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);
    // The ridden bike's dummy has to go while dummy 0 is shown, so hiding the whole array would
    // fail.
    EXPECT_FALSE(gc()->dummyBikes[kBike]->switchedOn());
    EXPECT_TRUE(gc()->dummyBikes[0]->switchedOn());
    EXPECT_TRUE(bikeObject(kBike).child(0)->switchedOn());
}

// Checked on both sides of the limit: still shown at 1.95 s, gone at 2.05 s.
TEST_F(Zones, JumpShowsTheCaptionFor2Seconds) {
    enterZone("Jump");
    EXPECT_TRUE(rig->jumpText->switchedOn());
    world.advance(1.95);
    EXPECT_TRUE(rig->jumpText->switchedOn());
    world.advance(0.1);
    EXPECT_FALSE(rig->jumpText->switchedOn());
}

// The picture and the slow motion end together. At a scale of 0.8, 2.45 s of real time is 1.96 s
// of game time, and 2.55 s is 2.04 s.
TEST_F(Zones, SideCamSlowsTimeAndShowsAPictureForTwoSecondsOfGameTime) {
    enterZone("sidecam");
    EXPECT_DOUBLE_EQ(world.timeScale(), 0.8);
    ASSERT_TRUE(rig->sideimg->switchedOn());
    const std::string picture = rig->sideimg->findComponent<sb::Image>()->sprite.name;
    EXPECT_TRUE(picture == "stunt/a" || picture == "stunt/b" || picture == "stunt/c") << picture;
    world.advance(2.45);  // 2 s of game time at 0.8 is 2.5 s of real time
    EXPECT_DOUBLE_EQ(world.timeScale(), 0.8);
    world.advance(0.1);
    EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);
    EXPECT_FALSE(rig->sideimg->switchedOn());
}

// The first request falls due at 2 s of game time and the second, made at 1 s, at 3 s. The first
// one ends the slow motion after 2.5 s of real time and does not cancel the second. From there
// time runs at full speed, so another real second takes the clock past 3 s.
TEST_F(Zones, ASecondSideCamWhileOneIsPendingEndsSlowMotionAtTheFirstOnesTime) {
    sb::SceneObject& volume = zone("sidecam");
    enter(volume, kBike);
    world.advance(1.25);  // 1 s of game time
    enter(volume, kBike);
    world.advance(1.3);  // past the first request's time
    EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);
    EXPECT_FALSE(rig->sideimg->switchedOn());
    EXPECT_TRUE(rig->isScheduled("InvokeScaleTime"));
    world.advance(1.0);
    EXPECT_FALSE(rig->isScheduled("InvokeScaleTime"));
}

// If the three pictures are equally likely, the chance that 40 draws miss one of them is about 3 *
// (2/3)^40, less than one in a million.
TEST_F(Zones, PicturesAreDrawnFromTheWholeList) {
    std::set<std::string> seen;
    sb::SceneObject& volume = zone("sidecam");
    for (int i = 0; i < 40; ++i) {
        enter(volume, kBike);
        seen.insert(rig->sideimg->findComponent<sb::Image>()->sprite.name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"stunt/a", "stunt/b", "stunt/c"}));
}

// The respawn pose is the checkpoint object itself, not a copy of its position, so the object is
// only switched off and has to stay alive. Dust is still a timed effect: shown at once, gone by
// 1.55 s.
TEST_F(Zones, ACheckpointMovesTheRespawnPoseDisappearsAndRunsItsEffects) {
    sb::SceneObject& cp = zone("checkpoint", "Checkpoint1");
    cp.transform().setPosition({0, 2, 60});
    enter(cp, kBike);
    EXPECT_EQ(gc()->startPos.get(), &cp);
    EXPECT_FALSE(cp.switchedOn());
    EXPECT_TRUE(active("Dust"));
    EXPECT_EQ(gc()->sound->oneShotCount("checkpoint"), 1);
    world.advance(1.55);
    EXPECT_FALSE(active("Dust"));
}

TEST_F(Zones, TheFinishStartsTheDriftRaisesTheWinFlagAndRetagsItself) {
    sb::SceneObject& bike = bikeObject(kBike);
    auto* body = bike.findComponent<sb::PhysicsBody>();
    // The body is locked and the throttle held beforehand, so that the release of both can be
    // seen.
    body->setConstraints(true, false, true);
    auto& rider = bike.addComponent<sb::MotorbikeController>();
    rider.playerControl = true;
    rider.throttle = 1;
    sb::SceneObject& finish = zone("GameWin", "Finish");
    auto* rideCam = gc()->StartController[3]->findComponent<sb::FollowCamera>();
    ASSERT_TRUE(rideCam->enabled());

    enter(finish, kBike);
    EXPECT_DOUBLE_EQ(world.timeScale(), 0.8);
    EXPECT_FALSE(rideCam->enabled());
    EXPECT_FALSE(rider.playerControl);
    EXPECT_FLOAT_EQ(rider.throttle, 0);  // the player's held throttle goes with the control
    EXPECT_FLOAT_EQ(rider.steering, 1);
    EXPECT_FALSE(body->lockPositionZ || body->lockPositionY || body->lockRotation);
    EXPECT_TRUE(GameplayController::gameWin());
    // The new tag is what keeps a second pass from matching the finish again.
    EXPECT_EQ(finish.tag(), "done");

    // A second pass does nothing.
    GameplayController::gameWin() = false;
    world.advance(0.5);
    enter(finish, kBike);
    EXPECT_FALSE(GameplayController::gameWin());

    // The drift ends 2 s of game time after the finish.
    auto* follow = rig->camOrig->findComponent<sb::FollowCamera>();
    // Half a second has already passed since the finish. At a scale of 0.8, 0.5 + 1.9 s of real
    // time is 1.92 s of game time, just short of the 2 s, and the next 0.2 s brings it to 2.08 s.
    world.advance(1.9);
    EXPECT_FALSE(body->isKinematic());
    world.advance(0.2);
    EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);
    EXPECT_FALSE(follow->enabled());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->velocity(), sb::Vec3(0));
}

// The simulation is installed before the level starts, so the frames that SetUp runs already step
// it.
class ZonesUnderPhysics : public Zones {
protected:
    void SetUp() override {
        sb::PhysicsSimulation::install(world);
        Zones::SetUp();
    }
};

TEST_F(ZonesUnderPhysics, TheFinishBrakeStopsALightBikeWithoutThrowingItBack) {
    auto* body = bikeObject(kBike).findComponent<sb::PhysicsBody>();
    // A light body is the hard case: a braking force that took no account of mass or speed could
    // drive it backwards.
    body->setMass(1);
    // Without gravity the frames around the finish cannot add a fall to the motion.
    body->gravityScale = 0;
    // One frame lets the body join the simulation; the assertion makes sure that the velocity set
    // next belongs to a simulated body.
    world.frame(kStep);
    ASSERT_TRUE(body->isInSimulation());
    body->setVelocity({0, 0, 10});
    world.frame(kStep);
    enterZone("GameWin");
    world.frame(kStep);
    // From 10 units a second the bike must be below 1 after a single frame, but not below 0, which
    // would be a push backwards.
    EXPECT_GE(body->velocity().z, 0.0f);
    EXPECT_LT(body->velocity().z, 1.0f);
}

TEST_F(Zones, FallsOneToThreeRespawnAndTypeTheMessageTheFourthLoses) {
    sb::SceneObject& bike = bikeObject(kBike);
    sb::SceneObject& pit = zone("gameover", "Pit");
    for (int fall = 1; fall <= 4; ++fall) {
        bike.transform().setPosition({0, -30, 90});
        // Hidden by hand, so that a panel seen afterwards must come from this fall.
        gc()->chancePanel->setSwitchedOn(false);
        enter(pit, kBike);
        EXPECT_EQ(GameplayController::chance(), fall);
        EXPECT_TRUE(log.containsInfo(std::to_string(fall)));
        if (fall <= 3) {
            EXPECT_FALSE(GameplayController::gameover()) << fall;
            EXPECT_NEAR(glm::distance(bike.transform().position(), gc()->startPos->transform().position()), 0, 1e-4);
            EXPECT_TRUE(active("ChancePanel"));
            // The first character is typed within the zone entry itself, before time moves on.
            EXPECT_EQ(gc()->anotherchance->text, "L");
            // 25 more characters at 3 frames each are 75 frames, or 1.25 s, so 1.35 s is enough
            // for the whole message.
            world.advance(1.35);  // each 0.04 s wait lasts 3 frames at 60 frames a second
            EXPECT_EQ(gc()->anotherchance->text, "Let's take another chance!") << fall;
            world.advance(0.3);
            EXPECT_FALSE(active("ChancePanel"));
        } else {
            // The losing fall leaves the bike where it fell, starts no message and does not show
            // the panel.
            EXPECT_TRUE(GameplayController::gameover());
            EXPECT_EQ(bike.transform().position(), sb::Vec3(0, -30, 90));
            EXPECT_FALSE(active("ChancePanel"));
            world.advance(1.1);
            EXPECT_EQ(gc()->anotherchance->text, "Let's take another chance!");  // the third one's, untouched
        }
    }
}

// The checkpoint is switched off by the time of the fall, and its pose must still serve for the
// respawn.
TEST_F(Zones, AFallReturnsToTheLastCheckpointPassed) {
    sb::SceneObject& cp = zone("checkpoint", "Checkpoint1");
    cp.transform().setPosition({0, 2, 60});
    enter(cp, kBike);
    bikeObject(kBike).transform().setPosition({0, -30, 90});
    enterZone("gameover");
    EXPECT_NEAR(glm::distance(bikeObject(kBike).transform().position(), sb::Vec3(0, 2, 60)), 0, 1e-4);
}

TEST_F(Zones, TheMessageIsTypedOneCharacterEvery40Milliseconds) {
    enterZone("gameover");
    const std::string message = "Let's take another chance!";
    // 40 ms is a whole number of these steps, 8 of them, so frame rounding hardly shows, unlike at
    // 60 frames a second.
    const double step = 0.005;
    std::size_t typed = gc()->anotherchance->text.size();
    ASSERT_EQ(typed, 1u);
    double t = 0;
    // The limit of 2 s ends the loop if typing stalls.
    while (typed < message.size() && t < 2) {
        world.frame(step);
        t += step;
        std::size_t now = gc()->anotherchance->text.size();
        if (now != typed) {
            EXPECT_EQ(now, typed + 1);
            // With `typed` characters on screen, that many waits have passed when the next one
            // appears: the second at 0.04 s, the third at 0.08 s.
            EXPECT_NEAR(t, 0.04 * static_cast<double>(typed), step * 1.5) << "character " << typed;
            typed = now;
        }
    }
    EXPECT_EQ(gc()->anotherchance->text, message);
    EXPECT_NEAR(t, 1.0, 0.02);
}

// The L is already typed when the text is replaced, so typing goes on from the second character of
// the message and adds to whatever is there.
TEST_F(Zones, TypingAppendsToWhatTheTextHolds) {
    enterZone("gameover");
    gc()->anotherchance->setText(">");
    world.advance(1.35);
    EXPECT_EQ(gc()->anotherchance->text, ">et's take another chance!");
}

// No time passes between the contacts, so both plays must be counted without one cutting off the
// other. The untagged wall adds none.
TEST_F(Zones, APropTaggedBallingPlaysItsSoundOnEveryContactOverlapping) {
    sb::SceneObject& prop = world.createObject("Bottles");
    prop.setTag("balling");
    sb::SceneObject& wall = world.createObject("Wall");
    sb::physics::sendContactEntry(bikeObject(kBike), prop);
    sb::physics::sendContactEntry(bikeObject(kBike), prop);
    sb::physics::sendContactEntry(bikeObject(kBike), wall);
    EXPECT_EQ(rig->onetime->oneShotCount("props/bottle"), 2);
    EXPECT_EQ(rig->onetime->oneShots().size(), 2u);
}

// With no controller both zones only log a line, yet the fall still adds to the chance count: 1
// from the pit and nothing from the checkpoint.
TEST_F(Zones, ZonesWithoutALevelControllerSkipWithAnInfoLine) {
    sb::SceneObject& bike = bikeObject(kBike);
    GameplayController::instance() = nullptr;
    sb::physics::sendTriggerEntry(bike, zone("checkpoint"));
    sb::physics::sendTriggerEntry(bike, zone("gameover"));
    EXPECT_TRUE(log.containsInfo("CamChange: no level controller in this run, checkpoint skipped"));
    EXPECT_TRUE(log.containsInfo("CamChange: no level controller in this run, respawn skipped"));
    EXPECT_EQ(GameplayController::chance(), 1);
}

}  // namespace
