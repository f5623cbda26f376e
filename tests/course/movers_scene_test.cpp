/*
 * Loads a whole scene file with the course's movers, cameras and data components, and checks that
 * they work together as a level would use them. The fixture writes the JSON text to a temporary
 * folder, registers it as a scene, loads it and runs one frame, and treats every logged line as a
 * failure. The tests then look objects up by name and compare their fields, rotations and
 * positions, partly right after loading and partly after more time has passed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "course/AiControler.h"
#include "course/AutoMove.h"
#include "course/CameraRotationHandler.h"
#include "course/CharacterController.h"
#include "course/CharacterSelectionHandler.h"
#include "course/CommonOnScreenControl.h"
#include "course/DriftCheck.h"
#include "course/GizmosWayPointShower.h"
#include "course/PEDestoryTimed.h"
#include "course/Rotate.h"
#include "course/RotatingBarriers.h"
#include "course/RotatingBarriersZAxis.h"
#include "course/RotatingXAxis.h"
#include "course/SI_Spinner.h"
#include "course/SelfCameraConfig.h"
#include "course/WayPointHandler.h"
#include "course/moveTowards.h"
#include "movers_support.h"
#include "platform/core/scene_file.h"
#include "platform/debugdraw/debugdraw.h"
#include "platform/drawables/drawables.h"
#include "shared/VehiclePowers.h"
#include "support/temp_folder.h"

using namespace sb;
using moverstest::kStep;

namespace {

// Every mover, camera and data behaviour of the course as a level designer writes them.
constexpr const char* kYard = R"({
  "scene": "MoversYard",
  "objects": [
    {"id": "loop", "name": "WayPoints",
     "components": [{"type": "GizmosWayPointShower", "fields": {"GizmosColor": "#ff8000"}}]},
    {"id": "p0", "parent": "loop", "position": [0, 0, 40]},
    {"id": "p1", "parent": "loop", "position": [40, 0, 40]},
    {"id": "p2", "parent": "loop", "position": [40, 0, 0]},
    {"id": "rider", "name": "Rider", "components": [
      {"type": "WayPointHandler", "fields": {"WayPoints": "@loop", "PlayerObject": "@bike", "MoveSpeed": 6,
                                             "RotationSpeed": 2, "TargetRotation": [0, 90, 0]}}]},
    {"id": "bike", "name": "Bike", "rotation": [0, 30, 0], "components": [
      {"type": "MeshDrawable", "fields": {"shape": "Box", "size": [4, 2, 6], "color": "#cc2020"}},
      {"type": "TrailDrawable", "fields": {"time": 0.3, "startWidth": 0.5}},
      {"type": "SelfCameraConfig", "fields": {"combinedBounds": {"center": [0, 0, 0], "extents": [1, 1, 1]}}},
      {"type": "VehiclePowers", "fields": {"speed": 0.8, "accel": 0.6, "brake": 0.5, "grip": 0.7,
                                           "speedvalue": 180, "accelvalue": 60, "brakevalue": 50, "gripvalue": 70}},
      {"type": "CharacterController", "fields": {"characterArray": ["@rider", "@cone"]}}]},
    {"id": "fire", "parent": "bike", "components": [
      {"type": "ParticleDrawable", "fields": {"rate": 30, "lifetime": 0.5, "seed": 3}}]},
    {"id": "pivot", "name": "CameraPivot"},
    {"id": "cam", "name": "ShowcaseCamera", "parent": "pivot", "position": [0, 2, -8], "components": [
      {"type": "ViewCamera", "fields": {"fieldOfView": 50}},
      {"type": "CameraRotationHandler", "fields": {"cameraParentPivot": "@pivot", "targetObject": "@bike",
                                                   "cameraSpeed": 20}}]},
    {"id": "barrier", "name": "Barrier", "components": [{"type": "RotatingBarriers", "fields": {"speed": 90}}]},
    {"id": "fan", "name": "Fan", "components": [{"type": "RotatingBarriersZAxis", "fields": {"speed": 90}}]},
    {"id": "wheel", "name": "Wheel", "components": [{"type": "Rotate", "fields": {"speed": 90}}]},
    {"id": "drum", "name": "Drum", "components": [{"type": "RotatingXAxis", "fields": {"speed": 45}}]},
    {"id": "sign", "name": "Sign", "components": [{"type": "SI_Spinner", "fields": {"m_spin": [0, 90, 0]}}]},
    {"id": "globe", "name": "Globe", "components": [{"type": "AutoMove"}]},
    {"id": "lift", "name": "Lift", "components": [{"type": "moveTowards", "fields": {"target": "@top", "time": 2}}]},
    {"id": "top", "name": "Top", "position": [0, 10, 0]},
    {"id": "cone", "name": "Cone", "components": [{"type": "AiControler"}]},
    {"id": "level", "name": "Level1", "components": [
      {"type": "DriftCheck", "fields": {"driftTrue": true}}, {"type": "PEDestoryTimed"},
      {"type": "CharacterSelectionHandler"}, {"type": "CommonOnScreenControl"}]}
  ]
})";

// Every test gets its own world, folder and freshly loaded scene, so whatever one test moves or
// pauses does not carry over to the next.
class Yard : public ::testing::Test {
protected:
    World world;
    sbtest::TempFolder folder{"movers"};
    // The path is built from the folder, so the folder has to be declared first.
    std::filesystem::path file = folder / "MoversYard.json";

    void SetUp() override {
        folder.write("MoversYard.json", kYard);
        // The lambda holds its own copy of the path and builds a new blueprint whenever the scene
        // is made, so it does not depend on the fixture's member.
        world.scenes().add("MoversYard", SceneFactory([f = file] { return std::make_unique<SceneFileBlueprint>(f); }));
        // The capture must begin before the load, so that messages from reading the file are
        // caught as well as those from the first frame.
        CapturedLog log;
        world.scenes().load("MoversYard");
        // This frame lets the loaded behaviours run once before a test looks at them.
        world.frame(kStep);
        // A message about an unknown type, field or reference would show up here with its text,
        // and the remaining lines are still reported after it.
        for (auto& l : log.lines()) ADD_FAILURE() << l.text;
        // An assertion in the set-up stops the test body from running, so no test goes on to
        // search a scene that is not active.
        ASSERT_EQ(world.scenes().activeName(), "MoversYard");
    }
    template <class T>
    T& on(std::string_view name) {
        // The name decides the lookup, not the id: the object with the id "cam" is found as
        // "ShowcaseCamera".
        SceneObject* o = world.find(name);
        // Throwing makes the test fail with the name in the message, where returning a reference
        // to a missing component would be undefined behaviour.
        if (!o || !o->findComponent<T>()) throw std::runtime_error("no such component on " + std::string(name));
        return *o->findComponent<T>();
    }
};

TEST_F(Yard, EveryBehaviourReadsItsFieldsFromTheSceneFile) {
    auto& follower = on<WayPointHandler>("Rider");
    // A value such as "@loop" in the file names another object by its id, and the field must end
    // up pointing to that very object.
    EXPECT_EQ(follower.WayPoints.get(), world.find("WayPoints"));
    EXPECT_EQ(follower.PlayerObject.get(), world.find("Bike"));
    EXPECT_FLOAT_EQ(follower.MoveSpeed, 6);
    auto& powers = on<VehiclePowers>("Bike");
    EXPECT_FLOAT_EQ(powers.speed, 0.8f);
    EXPECT_EQ(powers.gripvalue, 70);
    // The list holds two references, to the rider and the cone.
    EXPECT_EQ(on<CharacterController>("Bike").characterArray.size(), 2u);
    EXPECT_TRUE(on<DriftCheck>("Level1").driftTrue);
    EXPECT_EQ(on<moveTowards>("Lift").target.get(), world.find("Top"));
    EXPECT_EQ(on<CameraRotationHandler>("ShowcaseCamera").targetObject.get(), world.find("Bike"));
    EXPECT_FLOAT_EQ(on<ViewCamera>("ShowcaseCamera").fieldOfView, 50);
    // The hexadecimal pair 80 is 128, hence 128/255 for green. The file gives no alpha, and the
    // colour comes out opaque.
    EXPECT_EQ(on<GizmosWayPointShower>("WayPoints").GizmosColor, (Color{1, 128 / 255.0f, 0, 1}));
}

TEST_F(Yard, TheBikeFramesItselfInItsOwnAxesWhenItWakes) {
    auto& config = on<SelfCameraConfig>("Bike");
    // The trail and the exhaust's particles are left out; the turned bike is measured straight.
    EXPECT_NEAR(config.distance, 3.6f, 1e-5f);
    EXPECT_NEAR(config.height, 1.5f, 1e-5f);
    // The file declares this box with extents of 1, and the measurement must not overwrite it with
    // the bike's real size.
    EXPECT_EQ(config.combinedBounds, (Bounds{{0, 0, 0}, {1, 1, 1}}));
    // Measuring straightens the bike for a moment, so this checks that the 30 degrees from the
    // file are back afterwards.
    EXPECT_LT(moverstest::angleBetween(world.find("Bike")->transform().rotation(), quatFromEuler({0, 30, 0})), 1e-3f);
}

TEST_F(Yard, OnThePausePanelOnlyTheRealTimeBarrierTurns) {
    // The pause comes after the set-up frame, so the behaviours have already started, and the
    // states saved below are those of the moment of pausing.
    world.setTimeScale(0);
    Vec3 rider = world.find("Rider")->transform().position();
    Quat barrier = world.find("Barrier")->transform().rotation();
    Quat fan = world.find("Fan")->transform().rotation();
    world.frames(60, kStep);
    EXPECT_EQ(world.find("Rider")->transform().position(), rider);
    // The object named Barrier scales its turning with game time and stands still, so its rotation
    // can be compared exactly.
    EXPECT_EQ(world.find("Barrier")->transform().rotation(), barrier);
    // It is the Fan that keeps turning in real time: 60 frames of 1/60 s at 90 degrees per second
    // make 90 degrees.
    EXPECT_NEAR(moverstest::angleBetween(world.find("Fan")->transform().rotation(), fan), 90, 0.01);
}

TEST_F(Yard, TheYardRunsAndItsLoopDraws) {
    world.advance(5);
    // The lift is given a time of 2, so after five seconds it has arrived and rests exactly on its
    // target, without overshooting.
    EXPECT_EQ(world.find("Lift")->transform().position(), Vec3(0, 10, 0));
    EXPECT_GT(glm::length(world.find("Rider")->transform().position()), 1);
    // The exhaust has no name in the file and is found by its id. At 30 particles per second that
    // live half a second, about 15 should be alive at once.
    EXPECT_FALSE(world.find("Bike")->findChild("fire")->findComponent<ParticleDrawable>()->particles().empty());
    DebugDrawRecorder recorder;
    drawDebugOverlays(world, recorder);
    // Three waypoints give two lines, so the path is drawn open; a line back from the last point
    // to the first would make three.
    EXPECT_EQ(recorder.shapesOf(DebugShape::Kind::Line).size(), 2u);
    EXPECT_EQ(recorder.shapesOf(DebugShape::Kind::Sphere).size(), 2u);
    // With the two spheres, the single cube brings the markers to three, as many as there are
    // waypoints.
    EXPECT_EQ(recorder.shapesOf(DebugShape::Kind::Cube).size(), 1u);
}

}  // namespace
