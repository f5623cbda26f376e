/*
 * Steps a World frame by frame with a mover component attached and compares the pose it reaches
 * with one worked out from speed, axis and time scale. The spinning components share one table,
 * whose rows attach their component through a function, while SI_Spinner and moveTowards have
 * fixtures that build the object before the test body runs. Sixty frames of kStep make one real
 * second. Where a turn is measured, the first frame is spent on the start and the reference pose
 * is taken or set after it; moveTowards already moves in that first frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "course/AutoMove.h"
#include "course/Rotate.h"
#include "course/RotatingBarriers.h"
#include "course/RotatingBarriersZAxis.h"
#include "course/RotatingXAxis.h"
#include "course/SI_Spinner.h"
#include "course/moveTowards.h"
#include "movers_support.h"

using namespace sb;
using moverstest::angleBetween;
using moverstest::kStep;

namespace {

const Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// One table row: attach adds the component and sets its speed, and expectedDegrees is signed, so a
// turn the wrong way fails.
struct SpinCase {
    const char* name;
    std::function<void(SceneObject&)> attach;
    double timeScale;
    Vec3 axis;
    float expectedDegrees;  // turned in one second of real time
};

TEST(Movers, EachSpinnerTurnsAboutItsLocalAxisOnItsClock) {
    // Each factory returns a function that holds the speed by value, since the factory's own
    // parameter is gone by the time the row is run.
    auto rotate = [](int s) { return [s](SceneObject& o) { o.addComponent<Rotate>().speed = s; }; };
    auto xAxis = [](float s) { return [s](SceneObject& o) { o.addComponent<RotatingXAxis>().speed = s; }; };
    auto barrier = [](float s) { return [s](SceneObject& o) { o.addComponent<RotatingBarriers>().speed = s; }; };
    auto zBarrier = [](float s) { return [s](SceneObject& o) { o.addComponent<RotatingBarriersZAxis>().speed = s; }; };
    // No speed is set here, so the AutoMove rows pin its default of -10 degrees per game second.
    auto autoMove = [](SceneObject& o) { o.addComponent<AutoMove>(); };
    const SpinCase cases[] = {
        {"Rotate 90: a quarter turn per game second", rotate(90), 1, kX, 90},
        {"Rotate in slow motion", rotate(90), 0.5, kX, 45},
        {"Rotate paused", rotate(90), 0, kX, 0},
        {"RotatingXAxis", xAxis(30), 1, kX, 30},
        {"RotatingBarriers", barrier(45), 1, kY, 45},
        {"RotatingBarriers in slow motion", barrier(45), 0.8, kY, 36},
        {"RotatingBarriers on the pause panel", barrier(45), 0, kY, 0},
        {"RotatingBarriersZAxis", zBarrier(45), 1, kZ, 45},
        {"RotatingBarriersZAxis in slow motion keeps full speed", zBarrier(45), 0.8, kZ, 45},
        {"RotatingBarriersZAxis on the pause panel keeps turning", zBarrier(45), 0, kZ, 45},
        {"AutoMove", autoMove, 1, kY, -10},
        {"AutoMove paused", autoMove, 0, kY, 0},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        SceneObject& o = world.createObject("Mover");
        const Quat start = quatFromEuler({10, 20, 30});  // turned, so a world-axis turn would show
        o.transform().setLocalRotation(start);
        c.attach(o);
        world.setTimeScale(c.timeScale);
        world.frame(kStep);  // starts, and the new time scale is in force
        // Taken after the first frame, so that the 60 frames that follow are exactly the second
        // being measured.
        Quat before = o.transform().localRotation();
        world.frames(60, kStep);
        // Multiplying on the right turns about the object's own axis; on the left it would turn
        // about the world axis.
        Quat expected = before * glm::angleAxis(glm::radians(c.expectedDegrees), c.axis);
        EXPECT_LT(angleBetween(o.transform().localRotation(), expected), 0.01f);
    }
}

// Half a turn looks the same in both directions, so the sign of the turn is covered by the
// 90-degree row of the table above.
TEST(Movers, RotateTurnsByIntegerSpeedAboutLocalX) {
    World world;
    SceneObject& o = world.createObject("Wheel");
    o.addComponent<Rotate>().speed = 90;
    world.frame(kStep);
    Quat before = o.transform().localRotation();
    world.frames(120, kStep);  // two game seconds: half a turn
    EXPECT_LT(angleBetween(o.transform().localRotation(), before * glm::angleAxis(glm::radians(180.0f), kX)), 0.01f);
}

// The members are initialized in the order they are declared: the world must exist before the
// object, and the object before its component.
class Spinner : public ::testing::Test {
protected:
    World world;
    SceneObject& object = world.createObject("Spinner");
    SI_Spinner& spinner = object.addComponent<SI_Spinner>();
};

TEST_F(Spinner, CachesItsOwnObjectOnStart) {
    EXPECT_EQ(spinner.m_transform.get(), nullptr);
    world.frame(kStep);
    EXPECT_EQ(spinner.m_transform.get(), &object);
}

// Compared exactly, not within a tolerance: converting to Euler angles and back on each of the 120
// frames could change the last bits even with no spin.
TEST_F(Spinner, ZeroSpinLeavesTheObjectExactlyAsItWas) {
    object.transform().setLocalRotation(quatFromEuler({33, 71, 12}));
    object.transform().setLocalPosition({1, 2, 3});
    Quat rotation = object.transform().localRotation();
    world.frames(120, kStep);
    EXPECT_EQ(object.transform().localRotation(), rotation);
    EXPECT_EQ(object.transform().localPosition(), Vec3(1, 2, 3));
}

TEST_F(Spinner, EditsTheEulerAnglesIndependently) {
    spinner.m_spin = {30, 60, 0};
    world.frame(kStep);  // start only caches; the spin runs from the next steps
    Quat first = object.transform().localRotation();
    // After one second x should have grown by 30 and y by 60, each as if the other were not
    // turning.
    Vec3 angles = eulerFromQuat(first);
    world.frames(60, kStep);
    EXPECT_LT(angleBetween(object.transform().localRotation(), quatFromEuler(angles + Vec3(30, 60, 0))), 0.05f);

    // Composing the same per-frame increments as turns ends somewhere else.
    Quat composed = first;
    for (int i = 0; i < 60; ++i) composed = composed * quatFromEuler(Vec3(30, 60, 0) * float(kStep));
    EXPECT_GT(angleBetween(object.transform().localRotation(), composed), 1.0f);
}

// 120 degrees a second for 1.5 seconds is 180. At a pitch of 90 degrees Euler angles read back
// from a quaternion are ambiguous, so a spin that relied on them alone could stick there.
TEST_F(Spinner, AnXSpinGoesOverTheTopWithoutStalling) {
    spinner.m_spin = {120, 0, 0};
    world.frame(kStep);
    Quat first = object.transform().localRotation();
    world.frames(90, kStep);  // 180 degrees about x, through the 90-degree pitch
    EXPECT_LT(angleBetween(object.transform().localRotation(), first * glm::angleAxis(glm::radians(180.0f), kX)), 0.05f);
}

// The spin adds to the angles the object has now, not to a copy kept from the start: 45 set by
// hand plus 90 turned is 135.
TEST_F(Spinner, ContinuesFromAnglesSetByOthers) {
    spinner.m_spin = {0, 90, 0};
    world.frame(kStep);
    object.transform().setLocalAnglesDegrees({0, 45, 0});
    world.frames(60, kStep);
    EXPECT_LT(angleBetween(object.transform().localRotation(), quatFromEuler({0, 135, 0})), 0.05f);
}

TEST_F(Spinner, StopsWhilePaused) {
    spinner.m_spin = {10, 20, 30};
    world.setTimeScale(0);
    world.frame(kStep);
    Quat rotation = object.transform().localRotation();
    world.frames(60, kStep);
    EXPECT_EQ(object.transform().localRotation(), rotation);
}

class Glide : public ::testing::Test {
protected:
    World world;
    SceneObject& target = world.createObject("Target");
    SceneObject& mover = world.createObject("Mover");
    moveTowards& glide = mover.addComponent<moveTowards>();
    // The target is assigned before any frame runs, because the first frame already takes a step.
    // Six units a second over 60 frames gives the 0.1.
    void SetUp() override {
        glide.target = &target;
        glide.time = 6;  // 0.1 units a frame
    }
};

// The target is about 0.06 units away, less than one step of 0.1, so the first frame must land on
// it exactly, and later frames must not jitter around it.
TEST_F(Glide, LandsExactlyOnANearTargetAndStaysThere) {
    target.transform().setPosition({0.03f, -0.02f, 0.05f});
    world.frame(kStep);
    EXPECT_EQ(mover.transform().position(), target.transform().position());
    world.frames(30, kStep);
    EXPECT_EQ(mover.transform().position(), target.transform().position());
}

TEST_F(Glide, MovesAtItsSpeedAndFollowsAMovingTarget) {
    target.transform().setPosition({0, 0, 10});
    world.frame(kStep);
    EXPECT_NEAR(mover.transform().position().z, 0.1f, 1e-5f);
    world.frames(9, kStep);
    EXPECT_NEAR(mover.transform().position().z, 1.0f, 1e-4f);
    target.transform().setPosition({10, 0, 1});  // now straight along +x
    world.frame(kStep);
    EXPECT_NEAR(mover.transform().position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(mover.transform().position().z, 1.0f, 1e-4f);
}

// Nine full steps reach 0.9 and the tenth must be cut to 0.05; the two frames left over show that
// it then stays put.
TEST_F(Glide, NeverOvershoots) {
    target.transform().setPosition({0, 0.95f, 0});
    for (int i = 0; i < 12; ++i) {
        world.frame(kStep);
        EXPECT_LE(mover.transform().position().y, 0.95f);
    }
    EXPECT_EQ(mover.transform().position(), Vec3(0, 0.95f, 0));
}

TEST_F(Glide, HaltsWhilePausedAndWithoutATarget) {
    target.transform().setPosition({0, 0, 10});
    world.setTimeScale(0);
    world.frames(30, kStep);
    EXPECT_EQ(mover.transform().position(), Vec3(0));
    world.setTimeScale(1);
    // No frame runs between restoring the time scale and this, so only the lack of a target can
    // keep the mover at the origin.
    world.destroy(target);
    world.frames(30, kStep);
    EXPECT_EQ(mover.transform().position(), Vec3(0));
}

}  // namespace
