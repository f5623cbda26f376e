// Bodies: gravity, teleports, kinematic freeze, forces, constraints, leaving and coming back.
#include <box2d/box2d.h>

#include <cmath>

#include "physics_fixture.h"

using namespace sb;
using sbtest::PhysicsWorld;

namespace {
// One physics step, 1/120 s. world.frame(kStep) therefore runs exactly one step, while each frame
// of the fixture's frames() runs two.
constexpr double kStep = World::kFixedStep;

// A one-unit box at height 10. The member named body hides the fixture function of that name, so
// addBody is used to create it. The shape follows in the constructor, once object and body exist.
struct Falling : PhysicsWorld {
    SceneObject& ball = object("Ball", {3, 10, 0});
    PhysicsBody& body = addBody(ball);
    Falling() { box(ball, Vec3(1)); }
};
}  // namespace

TEST(PhysicsBody, FallsUnderGravityInTheZYPlane) {
    Falling w;
    w.frames(60);  // one second of game time, 120 steps
    // Semi-implicit Euler: y = y0 - g h^2 n(n+1)/2 after n steps.
    double n = 120, g = 9.81;
    // With n = 120 the drop is 9.81 * 7260 / 14400, about 4.946, so y is near 5.054. The
    // continuous formula would give 5.095, well outside the tolerance.
    double expected = 10 - g * kStep * kStep * n * (n + 1) / 2;
    EXPECT_NEAR(w.ball.transform().position().y, expected, 1e-3);
    EXPECT_NEAR(w.body.velocity().y, -g, 1e-3);
    EXPECT_FLOAT_EQ(w.ball.transform().position().x, 3);  // out of the plane: kept
    EXPECT_FLOAT_EQ(w.ball.transform().position().z, 0);
}

TEST(PhysicsBody, NothingMovesAtTimeScaleZero) {
    Falling w;
    w.frames(10);
    Vec3 before = w.ball.transform().position();
    w.world.setTimeScale(0);
    w.frames(30);
    EXPECT_EQ(w.ball.transform().position(), before);
    // The 20 steps are those of the first ten frames; the 30 frames at scale zero add none.
    EXPECT_EQ(w.physics.stepCount(), 20u);
}

TEST(PhysicsBody, MovingTheTransformTeleportsAndKeepsTheVelocity) {
    Falling w;
    w.frames(30);
    float vy = w.body.velocity().y;
    w.ball.transform().setPosition({3, 50, 7});
    w.world.frame(kStep);  // exactly one step
    Vec3 p = w.ball.transform().position();
    EXPECT_NEAR(p.z, 7, 1e-5);
    // After 60 steps vy is about -4.905. One more step makes it -4.987 and moves the body by
    // -0.042, so y ends near 49.958.
    EXPECT_NEAR(p.y, 50 + (vy - 9.81 * kStep) * kStep, 1e-4);
    EXPECT_NEAR(w.body.velocity().y, vy - 9.81 * kStep, 1e-4);
}

TEST(PhysicsBody, TurningTheTransformAboutXTurnsTheBody) {
    PhysicsWorld w;
    w.physics.setGravity(Vec3(0));
    auto& bar = w.object("Bar");
    auto& b = w.body(bar);
    w.box(bar, {1, 1, 4});
    // Puts the body into the simulation first, so the turn below has to reach a body that already
    // exists.
    w.frames(1);
    bar.transform().setLocalAnglesDegrees({30, 0, 0});
    b.setAngularVelocity(1.0f);  // about +x, radians per second
    w.world.frame(kStep);
    // One step at 1 radian per second adds about 0.477 degrees, so the bar ends near 30.477.
    EXPECT_NEAR(bar.transform().localAnglesDegrees().x, 30 + glm::degrees(kStep), 1e-3);
}

TEST(PhysicsBody, KinematicBodyStandsStillUntilReleased) {
    Falling w;
    w.frames(20);
    ASSERT_LT(w.body.velocity().y, -1);
    w.body.setKinematic(true);
    // The velocity is gone as soon as the body is made kinematic, before another step runs.
    EXPECT_EQ(w.body.velocity(), Vec3(0));
    Vec3 frozen = w.ball.transform().position();
    w.body.addForce({0, 0, 1000}, ForceKind::VelocityStep);  // kinematic bodies take no forces
    w.frames(60);
    EXPECT_EQ(w.ball.transform().position(), frozen);
    EXPECT_TRUE(w.body.isKinematic());

    // The earlier push must have been dropped, not stored: if it were applied on release, z would
    // race away at 1000 units per second.
    w.body.setKinematic(false);
    w.frames(10);
    EXPECT_LT(w.ball.transform().position().y, frozen.y);
    EXPECT_NEAR(w.ball.transform().position().z, frozen.z, 1e-5);  // started again from rest
}

// One fixed step after adding (0, 0, 6) in each mode to a body of mass 2, without gravity.
struct ForceCase {
    ForceKind mode;
    // Measured against the starting speed of 1, not against zero.
    double expectedDeltaV;
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByWhatTheModeSays) {
    PhysicsWorld w;
    w.physics.setGravity(Vec3(0));
    auto& o = w.object("Crate");
    auto& b = w.body(o, BodyKind::Dynamic, 2);
    w.box(o, Vec3(1));
    // One step brings the body into the simulation before its velocity is set.
    w.world.frame(kStep);
    // A starting speed other than zero shows that the push is added to the motion and does not
    // replace it.
    b.setVelocity({0, 0, 1});
    b.addForce({0, 0, 6}, GetParam().mode);
    EXPECT_FLOAT_EQ(b.velocity().z, 1);  // gathered, not yet applied
    w.world.frame(kStep);
    EXPECT_NEAR(b.velocity().z - 1, GetParam().expectedDeltaV, 1e-5);
    w.world.frame(kStep);  // applied once, at the next step only
    EXPECT_NEAR(b.velocity().z - 1, GetParam().expectedDeltaV, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ForceCase{ForceKind::Force, 6.0 / 2 * kStep}, ForceCase{ForceKind::Acceleration, 6.0 * kStep},
                                           ForceCase{ForceKind::Impulse, 6.0 / 2}, ForceCase{ForceKind::VelocityStep, 6.0}));

TEST(PhysicsBody, ForcesAddedInOneFrameAddUp) {
    PhysicsWorld w;
    w.physics.setGravity(Vec3(0));
    auto& o = w.object("Crate");
    auto& b = w.body(o, BodyKind::Dynamic, 4);
    w.box(o, Vec3(1));
    w.world.frame(kStep);
    b.addForce({0, 2, 0}, ForceKind::Impulse);
    b.addForce({0, 0, 8}, ForceKind::Impulse);
    b.addForce({0, 1, 0}, ForceKind::VelocityStep);
    w.world.frame(kStep);
    // The impulses are divided by the mass of 4 and the velocity step is not: y gets 2/4 + 1 = 1.5
    // and z gets 8/4 = 2.
    EXPECT_NEAR(b.velocity().y, 0.5 + 1, 1e-5);
    EXPECT_NEAR(b.velocity().z, 2, 1e-5);
}

TEST(PhysicsBody, MassIsTheAuthoredMassWhateverTheColliders) {
    PhysicsWorld w;
    auto& o = w.object("Heavy");
    auto& b = w.body(o, BodyKind::Dynamic, 250);
    w.box(o, {1, 3, 7});
    auto& wheel = o.addComponent<CircleShape>();
    wheel.radius = 2;
    w.world.frame(kStep);
    ASSERT_TRUE(b.box2dBody());
    EXPECT_NEAR(b.box2dBody()->GetMass(), 250, 1e-3);
    b.setMass(10);
    EXPECT_NEAR(b.box2dBody()->GetMass(), 10, 1e-5);
    // Colliders that come, change or go while the body rides leave the mass as authored.
    w.frames(5);
    auto& fin = o.addComponent<BoxShape>();
    fin.size = {1, 6, 6};
    w.frames(1);
    EXPECT_NEAR(b.box2dBody()->GetMass(), 10, 1e-5);
    fin.size = {1, 9, 9};
    fin.reshape();
    w.frames(1);
    EXPECT_NEAR(b.box2dBody()->GetMass(), 10, 1e-5);
    w.world.destroy(fin);  // gone at the end of the frame, the mass at the next step
    w.frames(2);
    EXPECT_NEAR(b.box2dBody()->GetMass(), 10, 1e-5);
}

TEST(PhysicsBody, FrozenAxesHoldAgainstPushesAndReleaseLetsGo) {
    PhysicsWorld w;
    w.physics.setGravity(Vec3(0, -9.81f, 0));
    auto& o = w.object("Slider", {0, 5, 0});
    auto& b = w.body(o);
    w.box(o, Vec3(1));
    // Set on the component before the first step.
    b.lockPositionY = true;
    b.lockRotation = true;
    w.frames(30);  // gravity pulls, y holds
    EXPECT_NEAR(o.transform().position().y, 5, 1e-3);
    b.addForce({0, 0, 3}, ForceKind::VelocityStep);
    b.addTorque(5, ForceKind::VelocityStep);
    w.frames(30);  // z is free, the turn is not
    // A speed of 3 for 30 frames, half a second, covers 1.5 units.
    EXPECT_NEAR(o.transform().position().z, 1.5, 0.05);
    EXPECT_NEAR(o.transform().position().y, 5, 1e-3);
    EXPECT_NEAR(b.angularVelocity(), 0, 1e-6);

    b.releaseConstraints();
    w.frames(30);
    // Half a second of free fall from 5 drops about 1.25, so y ends near 3.75 if the lock is
    // really gone.
    EXPECT_LT(o.transform().position().y, 4);
}

TEST(PhysicsBody, BodyOfAnInactiveObjectLeavesAndComesBackWithItsMotion) {
    Falling w;
    w.frames(20);
    float vy = w.body.velocity().y;
    Vec3 at = w.ball.transform().position();
    w.ball.setSwitchedOn(false);
    // The body leaves right away, without waiting for a step.
    EXPECT_FALSE(w.body.isInSimulation());
    w.frames(30);
    EXPECT_EQ(w.ball.transform().position(), at);

    // Something else may take its place meanwhile: the floor it comes back over.
    w.ground(-10, 10, at.y - 3);
    w.ball.setSwitchedOn(true);
    // Coming back is checked after one step, which also adds one step of gravity to the speed it
    // left with; the 30 frames away add nothing.
    w.world.frame(kStep);
    EXPECT_TRUE(w.body.isInSimulation());
    EXPECT_NEAR(w.body.velocity().y, vy - 9.81 * kStep, 1e-3);
    w.frames(120);
    // The centre of a one-unit box rests half a unit above the floor. Two seconds are ample for
    // the 2.5 units it has to fall.
    EXPECT_NEAR(w.ball.transform().position().y, at.y - 3 + 0.5, 0.05);  // resting on the floor
}

TEST(PhysicsBody, ChildOfAMovedParentFollowsItByTeleport) {
    PhysicsWorld w;
    w.physics.setGravity(Vec3(0));
    auto& rig = w.object("Rig");
    auto& crate = w.object("Crate", {0, 1, 2}, &rig);
    w.body(crate);
    w.box(crate, Vec3(1));
    w.frames(2);
    // Only the parent is moved. The crate's offset of (0, 1, 2) puts it at (0, 11, 22), and its
    // body must be carried there instead of pulling it back.
    rig.transform().setPosition({0, 10, 20});
    w.frames(1);
    EXPECT_NEAR(crate.transform().position().y, 11, 1e-4);
    EXPECT_NEAR(crate.transform().position().z, 22, 1e-4);
}

// Box2D's step profiling reads a clock at every piece of every step; the simulation's quiet
// clock takes its place, and stepping is timed only from outside when asked: each step one way,
// whole or Box2D's step alone, and the flipped pattern the other way round.
TEST(PhysicsBody, BoxTwoDsStepProfileReadsNoClockAndStepTimesAreKeptOnlyWhenAsked) {
    using Timing = sb::PhysicsSimulation::StepTiming;
    Falling w;
    w.frames(10);
    EXPECT_EQ(w.physics.box2d().GetProfile().step, 0.0f);
    EXPECT_EQ(w.physics.box2d().GetProfile().solve, 0.0f);
    EXPECT_EQ(w.physics.stepTimes().wholeSteps + w.physics.stepTimes().box2dSteps, 0u);
    w.physics.timeSteps(Timing::Pattern);
    w.frames(20);
    const auto timed = w.physics.stepTimes();
    EXPECT_EQ(timed.wholeSteps + timed.box2dSteps, 40u);
    EXPECT_GT(timed.wholeSteps, 0u);
    EXPECT_GT(timed.box2dSteps, 0u);
    EXPECT_GT(timed.wholeSeconds, 0.0);
    EXPECT_GT(timed.box2dSeconds, 0.0);

    Falling again;
    again.frames(10);
    again.physics.timeSteps(Timing::FlippedPattern);
    again.frames(20);
    EXPECT_EQ(again.physics.stepTimes().wholeSteps, timed.box2dSteps);
    EXPECT_EQ(again.physics.stepTimes().box2dSteps, timed.wholeSteps);
    again.physics.timeSteps(Timing::Off);
    again.frames(5);
    EXPECT_EQ(again.physics.stepTimes().wholeSteps + again.physics.stepTimes().box2dSteps, 40u);
}

// A body asleep on the ground that game code moves (itself or its parent) wakes where it was put
// and falls from there.
class SleepingBodyMoved : public testing::TestWithParam<bool> {};

TEST_P(SleepingBodyMoved, WakesAndFallsFromWhereItWasPut) {
    const bool moveParent = GetParam();
    PhysicsWorld w;
    w.ground(-10, 10);
    auto& shelfRig = w.object("Rig");
    auto& crate = w.object("Crate", {0, 0.5f, 0}, &shelfRig);
    auto& body = w.body(crate);
    w.box(crate, Vec3(1));
    w.frames(1);
    for (int i = 0; i < 600 && body.box2dBody()->IsAwake(); ++i) w.frames(1);
    ASSERT_FALSE(body.box2dBody()->IsAwake()) << "the crate fell asleep on the ground";
    if (moveParent)
        shelfRig.transform().setPosition({0, 4, 3});
    else
        crate.transform().setPosition({0, 4.5f, 3});
    const Vec3 put = crate.transform().position();
    w.world.frame(kStep);
    EXPECT_TRUE(body.box2dBody()->IsAwake());
    EXPECT_NEAR(crate.transform().position().z, 3, 1e-5);
    EXPECT_LT(crate.transform().position().y, put.y) << "falling from where it was put";
    EXPECT_GT(crate.transform().position().y, put.y - 0.01f);
    w.frames(120);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05) << "back on the ground";
    EXPECT_NEAR(crate.transform().position().z, 3, 0.05);
}

INSTANTIATE_TEST_SUITE_P(ItselfOrItsParent, SleepingBodyMoved, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "ParentMoved" : "ItselfMoved"); });

// Bodies are written back in their parent's space, kept from step to step until the parent
// moves: a parent moved (or turned) while its child falls places the child anew, and the
// child's transform then keeps showing where Box2D has it.
TEST(PhysicsBody, FallingChildIsWrittenWhereBoxTwoDHasItAfterItsParentMoves) {
    PhysicsWorld w;
    auto& rig = w.object("Rig");
    auto& crate = w.object("Crate", {0, 10, 0}, &rig);
    auto& body = w.body(crate);
    w.box(crate, Vec3(1));
    auto whereBox2dHasIt = [&] {
        b2Vec2 p = body.box2dBody()->GetPosition();
        return Vec3(0, p.y, p.x);
    };
    w.frames(10);
    rig.transform().setPosition({0, 2, 20});
    rig.transform().setLocalAnglesDegrees({0, 0, 0});
    w.frames(5);
    EXPECT_NEAR(glm::distance(crate.transform().position(), whereBox2dHasIt()), 0, 1e-4);
    EXPECT_NEAR(crate.transform().position().z, 20, 1e-4);
    rig.transform().setLocalScale(Vec3(2));
    w.frames(5);
    EXPECT_NEAR(glm::distance(crate.transform().position(), whereBox2dHasIt()), 0, 1e-4);
}

// A turning obstacle under a rig reads the rig's placement once and keeps it while only the
// obstacle turns: moving, turning or scaling the rig afterwards still places it anew.
TEST(PhysicsBody, TurningKinematicChildFollowsItsParentWhicheverWayTheParentIsPlaced) {
    PhysicsWorld w;
    auto& rig = w.object("Rig", {0, 1, 4});
    auto& bar = w.object("Bar", {0, 2, 3}, &rig);
    auto& body = w.body(bar, BodyKind::Kinematic);
    w.box(bar, {0.2f, 0.2f, 3});
    auto expectBox2dWhereTheTransformIs = [&](const char* after) {
        SCOPED_TRACE(after);
        b2Vec2 p = body.box2dBody()->GetPosition();
        Vec3 at = bar.transform().position();
        EXPECT_NEAR(p.x, at.z, 1e-4);
        EXPECT_NEAR(p.y, at.y, 1e-4);
    };
    for (int i = 0; i < 30; ++i) {
        bar.transform().rotateLocal({6, 0, 0});
        w.frames(1);
    }
    expectBox2dWhereTheTransformIs("turning");
    rig.transform().setPosition({0, -3, 12});
    w.frames(2);
    expectBox2dWhereTheTransformIs("the rig moved");
    rig.transform().setLocalAnglesDegrees({30, 0, 0});
    bar.transform().rotateLocal({6, 0, 0});
    w.frames(2);
    expectBox2dWhereTheTransformIs("the rig turned");
    rig.transform().setLocalScale(Vec3(2));
    w.frames(2);
    expectBox2dWhereTheTransformIs("the rig scaled");
}
