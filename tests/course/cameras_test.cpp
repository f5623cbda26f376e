/*
 * Checks the orbiting showcase camera and the self-measuring camera settings by stepping a small
 * world frame by frame and comparing angles, distances and heights with numbers worked out by
 * hand. The orbit tests share a fixture that sets a pointer state, runs one frame and then closes
 * the pointer's frame. The framing tests build an object while it is asleep, give it drawables and
 * settings, and then wake it, because the measurement happens at that moment.
 */
#include <gtest/gtest.h>

#include <memory>

#include "course/CameraRotationHandler.h"
#include "course/SelfCameraConfig.h"
#include "movers_support.h"
#include "platform/drawables/drawables.h"
#include "platform/input/pointer.h"

using namespace sb;
using moverstest::kStep;
using moverstest::yawOf;

namespace {

class Orbit : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<Pointer> pointer = std::make_shared<Pointer>();
    SceneObject& pivot = world.createObject("CameraPivot");
    SceneObject& bike = world.createObject("Showcase");
    CameraRotationHandler& orbit = world.createObject("Orbit").addComponent<CameraRotationHandler>();

    void SetUp() override {
        world.provide(pointer);
        orbit.cameraParentPivot = &pivot;
        orbit.targetObject = &bike;
        orbit.cameraSpeed = 30;
        world.frame(kStep);  // started; one idle spin
        // The first frame has already turned the target, so both rotations go back to identity and
        // the tests can count their angles from zero.
        bike.transform().setRotation(Quat(1, 0, 0, 0));
        pivot.transform().setRotation(Quat(1, 0, 0, 0));
    }
    // One frame with the pointer as the window would report it.
    void frameWith(Vec2 position, bool wentDown, bool held) {
        pointer->set(PointerState{position, wentDown, held, false});
        world.frame(kStep);
        pointer->endFrame();
    }
};

TEST_F(Orbit, TheButtonDownFrameOnlyRecordsAndTheDragTurnsFromTheNext) {
    frameWith({100, 300}, true, true);
    EXPECT_EQ(orbit.prevPos, Vec3(100, 300, 0));
    EXPECT_FLOAT_EQ(yawOf(bike.transform()), 0);  // no idle spin either
    frameWith({200, 300}, false, true);
    // 100 pixels: 20 degrees, on top of the idle spin of 30 degrees per second.
    EXPECT_NEAR(yawOf(bike.transform()), 20 + 30 * kStep, 1e-3);
    EXPECT_EQ(orbit.prevPos, Vec3(200, 300, 0));
}

TEST_F(Orbit, VerticalMovementHasNoEffect) {
    frameWith({100, 300}, true, true);
    frameWith({100, 50}, false, true);
    // The pointer moves 250 pixels vertically and none sideways, which leaves just one frame of
    // idle spin, half a degree.
    EXPECT_NEAR(yawOf(bike.transform()), 30 * kStep, 1e-3);
}

TEST_F(Orbit, DraggingLeftTurnsTheOtherWay) {
    frameWith({300, 0}, true, true);
    frameWith({250, 0}, false, true);
    // Fifty pixels to the left at 0.2 degrees per pixel give -10, and the idle spin still adds its
    // half degree, so the yaw ends at -9.5.
    EXPECT_NEAR(yawOf(bike.transform()), -10 + 30 * kStep, 1e-3);
}

TEST_F(Orbit, WithoutInputTheTargetSpinsSlowlyAndThePivotFollows) {
    // At 30 degrees per second, 120 frames of 1/60 s make two seconds and 60 degrees.
    world.frames(120, kStep);
    EXPECT_NEAR(yawOf(bike.transform()), 60, 1e-2);
    // The pivot closes half the gap each frame, so it trails by about one frame's spin.
    EXPECT_NEAR(yawOf(pivot.transform()), 59.5, 0.6);
}

TEST_F(Orbit, ADragChasesThePivotTwiceInItsFrame) {
    frameWith({0, 0}, true, true);
    // The gap of 40 degrees is set up after the button-down frame, so that the chases of that
    // frame cannot shrink it before the drag frame is measured.
    bike.transform().setRotation(quatFromEuler({0, 40, 0}));
    pivot.transform().setRotation(Quat(1, 0, 0, 0));
    frameWith({0, 0}, false, true);  // held, not moving: only the idle spin
    // First chase: half of 40; the target spins 0.5; second chase: half the new gap.
    EXPECT_NEAR(yawOf(bike.transform()), 40.5, 1e-3);
    // The second chase starts at 20 with a gap of 20.5, which puts the pivot at 30.25; a single
    // chase would leave it near 20.
    EXPECT_NEAR(yawOf(pivot.transform()), 20 + (40.5 - 20) / 2, 1e-2);
}

TEST_F(Orbit, PausedOnlyTheDragTurns) {
    world.setTimeScale(0);
    world.frames(30, kStep);
    EXPECT_FLOAT_EQ(yawOf(bike.transform()), 0);
    frameWith({0, 0}, true, true);
    frameWith({50, 0}, false, true);
    // The drag depends on pixels and not on frame time, so 50 pixels still give 10 degrees while
    // the idle spin adds nothing.
    EXPECT_NEAR(yawOf(bike.transform()), 10, 1e-3);
    // The pivot stays put at time scale zero even though the drag has opened a gap of 10 degrees.
    EXPECT_FLOAT_EQ(yawOf(pivot.transform()), 0);
}

// Neither a pointer nor a pivot is given here, so the orbit has to run with both absent.
TEST(OrbitWithoutPointer, ARunWithNoPointerSpinsIdly) {
    World world;
    SceneObject& bike = world.createObject("Showcase");
    auto& orbit = world.createObject("Orbit").addComponent<CameraRotationHandler>();
    orbit.targetObject = &bike;
    orbit.cameraSpeed = 30;
    world.frame(kStep);
    // Reading the yaw after the first frame keeps the start-up spin out of the one second that is
    // measured.
    float before = yawOf(bike.transform());
    world.frames(60, kStep);
    EXPECT_NEAR(yawOf(bike.transform()) - before, 30, 1e-2);
}

// An object measured by SelfCameraConfig when it wakes, its fields set before that.
struct Framed {
    // The order of these members matters: the object lives in the world and the component on the
    // object, so each must be initialised before the next.
    World world;
    SceneObject& root = moverstest::dormant(world, "Bike");
    SelfCameraConfig& config = root.addComponent<SelfCameraConfig>();
    // The size is the full edge length, so a box of 4 by 2 by 6 has half-extents 2, 1 and 3.
    MeshDrawable& mesh(SceneObject& on, Vec3 size, Vec3 at = Vec3(0)) {
        auto& m = on.addComponent<MeshDrawable>();
        m.size = size;
        m.center = at;
        return m;
    }
    void wake() { root.setSwitchedOn(true); }
};

TEST(SelfFraming, AFourByTwoBySixObjectGetsDistanceAndHeightFromItsLargestHalfExtent) {
    Framed f;
    f.mesh(f.root, {4, 2, 6});
    f.wake();
    // The largest half-extent is 3: the distance is 1.2 times that, and the height is half of it.
    EXPECT_FLOAT_EQ(f.config.distance, 3.6f);
    EXPECT_FLOAT_EQ(f.config.height, 1.5f);
}

TEST(SelfFraming, MeasuresInTheObjectsOwnAxesAndRestoresItsRotation) {
    Framed f;
    f.mesh(f.root, {4, 2, 6});
    Quat turned = quatFromEuler({15, 45, 30});
    f.root.transform().setRotation(turned);
    f.wake();
    EXPECT_NEAR(f.config.distance, 3.6f, 1e-5f);
    EXPECT_NEAR(f.config.height, 1.5f, 1e-5f);
    EXPECT_LT(moverstest::angleBetween(f.root.transform().rotation(), turned), 1e-3f);
    // Measured as it stands, the turned box is wider than its own half-extents.
    EXPECT_GT(SelfCameraConfig::MaxBoundsExtent(f.root), 3.1f);
}

TEST(SelfFraming, TrailsAndParticlesAloneGiveNoSize) {
    Framed f;
    f.root.addComponent<TrailDrawable>().startWidth = 8;
    auto& fire = f.world.createObject("Exhaust", &f.root).addComponent<ParticleDrawable>();
    fire.burst = 20;
    fire.size = 5;
    f.wake();
    EXPECT_FLOAT_EQ(f.config.distance, 0);
    EXPECT_FLOAT_EQ(f.config.height, 1);
}

TEST(SelfFraming, SmallObjectsKeepAHeightOfOne) {
    Framed f;
    f.mesh(f.root, {1, 1, 1});
    f.wake();
    EXPECT_FLOAT_EQ(f.config.distance, 0.6f);
    // Half of the half-extent 0.5 would be 0.25, so the lower limit of 1 applies to the height,
    // while the distance has no such limit.
    EXPECT_FLOAT_EQ(f.config.height, 1);
}

TEST(SelfFraming, EnclosesActiveDescendantsAndLeavesInactiveOnesOut) {
    Framed f;
    f.mesh(f.root, {2, 2, 2});
    SceneObject& wheel = f.world.createObject("Wheel", &f.root);
    wheel.transform().setLocalPosition({0, 0, 5});
    f.mesh(wheel, {2, 2, 2});  // z from -1 to 6: half-extent 3.5
    SceneObject& spare = f.world.createObject("Spare", &f.root);
    spare.setSwitchedOn(false);
    // If this switched-off box were counted, its half-extent of 50 would push the distance to 60.
    f.mesh(spare, {100, 100, 100});
    f.wake();
    EXPECT_FLOAT_EQ(f.config.distance, 1.2f * 3.5f);
    EXPECT_FLOAT_EQ(f.config.height, 1.75f);
}

TEST(SelfFraming, NotAutomaticKeepsTheSceneValues) {
    Framed f;
    f.mesh(f.root, {4, 2, 6});
    f.config.automatic = false;
    f.wake();
    // The test never assigns 10 and 5; they are the values a new component starts with.
    EXPECT_FLOAT_EQ(f.config.distance, 10);
    EXPECT_FLOAT_EQ(f.config.height, 5);
}

TEST(SelfFraming, MeasuresOnceAndLeavesTheDeclaredBoxAlone) {
    Framed f;
    MeshDrawable& m = f.mesh(f.root, {4, 2, 6});
    f.config.combinedBounds = Bounds{{1, 2, 3}, {4, 5, 6}};
    f.wake();
    // The box is now ten times larger, so a second measurement on waking again would give 36
    // instead of 3.6.
    m.size = {40, 20, 60};
    f.root.setSwitchedOn(false);
    f.root.setSwitchedOn(true);
    f.world.frames(3, kStep);
    EXPECT_FLOAT_EQ(f.config.distance, 3.6f);
    EXPECT_EQ(f.config.combinedBounds, (Bounds{{1, 2, 3}, {4, 5, 6}}));
}

TEST(SelfFraming, NothingDrawnMeasuresZero) {
    World world;
    EXPECT_FLOAT_EQ(SelfCameraConfig::MaxBoundsExtent(world.createObject("Empty")), 0);
}

TEST(SelfFraming, SetCameraSettingsOnlyLogs) {
    Framed f;
    f.wake();
    // The capture starts after waking, so the message found in it comes from the call by name.
    CapturedLog log;
    EXPECT_TRUE(f.config.call("SetCameraSettings"));
    EXPECT_TRUE(log.containsInfo("Comment Script"));
    EXPECT_FLOAT_EQ(f.config.distance, 0);
}

}  // namespace
