// A level of the level-controller flow ridden under physics on the fixture course: the intro
// rider meets the start marker, the bike is handed over, and with the throttle held it rides
// through the zones, which fire from real trigger entries.

#include <filesystem>

#include "levelflow_scene.h"
#include "platform/core/scene_file.h"
#include "platform/input/riding_input.h"

using namespace levelflow;

namespace {

const std::filesystem::path kCourse = std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "tests/fixtures/levelflow/LevelFlowRide.json";

class Ride : public ::testing::Test {
protected:
    Ride() : services(sb::installScriptedServices(world)) {
        world.makeCurrent();
        sb::PhysicsSimulation::install(world);
        world.provide(input);
        world.scenes().add("LevelFlowRide", std::function<void(sb::Scene&)>([](sb::Scene& s) { sb::loadSceneFile(kCourse, s); }));
    }

    void start(int level) {
        world.prefs().setInt("SelectedLevel", level);
        world.scenes().load("LevelFlowRide");
        world.frames(2, kStep);
        ASSERT_TRUE(GameplayController::instance());
        gc = GameplayController::instance().get();
        bike = gc->cars.empty() ? nullptr : gc->cars[0].get();
        ASSERT_TRUE(bike);
    }
    // Runs until the condition holds, at most `seconds` of real time.
    template <class F>
    bool runUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += 0.05) {
            if (done()) return true;
            world.advance(0.05);
        }
        return done();
    }
    float z() const { return bike->transform().position().z; }

    sb::World world;
    sb::ScriptedServices services;
    std::shared_ptr<sb::RidingInput> input = std::make_shared<sb::RidingInput>();
    sb::CapturedLog log;
    GameplayController* gc = nullptr;
    sb::SceneObject* bike = nullptr;
};

TEST_F(Ride, IntroHandOverThenThrottleThroughTheZonesIntoTheFinish) {
    start(0);
    input->throttle = 1;  // held from the start: the bike takes it only once it is handed over

    // The intro rider reaches the marker, the countdown runs from the intro's timeline.
    ASSERT_TRUE(runUntil([&] { return gc->isScheduled("CutSceneOff"); }, 2));
    ASSERT_TRUE(runUntil([&] { return world.find("Digit1") != nullptr; }, 3));
    ASSERT_TRUE(runUntil([&] { return bike->switchedOn(); }, 2));
    EXPECT_FALSE(world.find("CutScene1"));
    EXPECT_TRUE(runUntil([] { return GameplayController::gamestarted(); }, 1.1));

    // Slow motion in the stunt zone, then the checkpoint moves the respawn pose.
    sb::SceneObject* checkpoint = world.find("Checkpoint");
    ASSERT_TRUE(checkpoint);
    ASSERT_TRUE(runUntil([&] { return world.timeScale() < 1; }, 6)) << "no slow motion; the bike is at z = " << z();
    EXPECT_NEAR(z(), 30, 3);
    ASSERT_TRUE(runUntil([&] { return gc->startPos.get() == checkpoint; }, 8)) << "the bike is at z = " << z();
    EXPECT_FALSE(checkpoint->switchedOn());
    EXPECT_TRUE(world.find("Dust"));
    EXPECT_EQ(gc->sound->oneShotCount("checkpoint"), 1);

    // The orbit view comes and goes, and the finish raises the win flag once and retags.
    CamChange& rig = *bike->findComponent<CamChange>();
    ASSERT_TRUE(runUntil([&] { return rig.camround->switchedOn(); }, 6)) << "the bike is at z = " << z();
    EXPECT_FALSE(rig.camOrig->switchedOn());
    ASSERT_TRUE(runUntil([&] { return rig.camOrig->switchedOn(); }, 6));
    sb::SceneObject* finish = world.findTagged("GameWin");
    ASSERT_TRUE(finish);
    ASSERT_TRUE(runUntil([&] { return finish->tag() == "done"; }, 6)) << "the bike is at z = " << z();
    EXPECT_FALSE(bike->findComponent<sb::MotorbikeController>()->playerControl);
    EXPECT_DOUBLE_EQ(world.timeScale(), 0.8);

    // The drift ends the ride: the bike comes to rest, kinematic, at the finish.
    ASSERT_TRUE(runUntil([&] { return bike->findComponent<sb::PhysicsBody>()->isKinematic(); }, 3));
    EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);
    EXPECT_GT(z(), 150);  // it coasts on from the finish for 2 s of game time, then stops
    EXPECT_LT(z(), 190);
    const float restZ = z();
    world.advance(1);
    EXPECT_FLOAT_EQ(z(), restZ);
    EXPECT_EQ(GameplayController::chance(), 0);
}

TEST_F(Ride, APausedRideStandsStillAndGoesOnAtItsSpeedWhenResumed) {
    start(0);
    input->throttle = 1;
    ASSERT_TRUE(runUntil([&] { return z() > 40; }, 12)) << "the bike is at z = " << z();
    auto* controller = bike->findComponent<sb::MotorbikeController>();
    const float speed = controller->speed();
    ASSERT_GT(speed, 10);

    gc->PauseBtn();
    const sb::Vec3 stood = bike->transform().position();
    world.advance(2);
    EXPECT_EQ(bike->transform().position(), stood);

    gc->ResumeBtn();
    world.frame(kStep);
    EXPECT_NEAR(controller->speed(), speed, 0.2f * speed);
    EXPECT_NEAR(z(), stood.z, 1);
    sb::SceneObject* finish = world.findTagged("GameWin");
    ASSERT_TRUE(finish);
    EXPECT_TRUE(runUntil([&] { return finish->tag() == "done"; }, 10)) << "the bike is at z = " << z();
}

TEST_F(Ride, FallsFromTheCliffRespawnAtTheCheckpointAndTheFourthLoses) {
    start(1);
    ASSERT_TRUE(runUntil([] { return GameplayController::gamestarted(); }, 7));
    input->throttle = 1;
    sb::SceneObject* checkpoint = world.find("Checkpoint");
    ASSERT_TRUE(checkpoint);
    sb::SceneObject* wheel = bike->findChild("RearWheel");
    ASSERT_TRUE(wheel);

    for (int fall = 1; fall <= 3; ++fall) {
        ASSERT_TRUE(runUntil([&] { return GameplayController::chance() == fall; }, 12))
            << "fall " << fall << ": the bike is at z = " << z() << ", y = " << bike->transform().position().y;
        EXPECT_EQ(gc->startPos.get(), checkpoint);
        // Back on the checkpoint, wheels and all, at rest.
        EXPECT_NEAR(z(), 40, 0.5);
        world.frame(kStep);
        EXPECT_NEAR(wheel->transform().position().z, 40 - 0.7f, 0.5) << "the wheel stayed behind";
        EXPECT_LT(glm::length(bike->findComponent<sb::PhysicsBody>()->velocity()), 3);
        EXPECT_TRUE(world.find("ChancePanel"));
        EXPECT_FALSE(GameplayController::gameover());
    }
    ASSERT_TRUE(runUntil([] { return GameplayController::chance() == 4; }, 12));
    EXPECT_TRUE(GameplayController::gameover() || GameplayController::gameEnd());
    EXPECT_LT(bike->transform().position().y, -2);  // not put back
    EXPECT_TRUE(log.containsInfo("4"));
}

}  // namespace
