/*
 * Checks that rotateTo turns an object to a target orientation in game time, and that scene data
 * can give a rotation as Euler angles or as a quaternion. A tween test starts a turn, steps the
 * world by sixtieths of a second and reads the heading back. With linear easing the heading is the
 * elapsed share of the turn, so the expected degrees can be worked out from the frame count. Final
 * orientations are compared by the angle between them, because different numbers can describe the
 * same orientation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/tween/tween.h"

using namespace sb;

namespace {

constexpr double kStep = 1.0 / 60;

// The heading in degrees from -180 to 180: 0 along +z and 90 along +x. It means nothing for an
// object that faces straight up or down.
float yaw(const Transform& t) {
    Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}
float angleBetween(Quat a, Quat b) {
    // From the turn between them; precise for small angles, where acos of a dot is not.
    sb::Quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    // A turn by an angle has a vector part of length sin(angle/2) and a w of cos(angle/2), hence
    // the doubling. The absolute value is needed because q and -q are the same orientation;
    // without it one pair could read as nearly 360 degrees apart.
    return glm::degrees(2 * std::atan2(glm::length(sb::Vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

// Each test gets a new world and bike. The world must be declared first, since the bike is created
// in it.
class Tween : public ::testing::Test {
protected:
    World world;
    SceneObject& bike = world.createObject("Bike");
};

TEST_F(Tween, TurnsToTheAnglesOverTheTimeInGameTime) {
    rotateTo(bike, {0, 90, 0}, 1, TweenSpace::World, Ease::Linear);
    EXPECT_TRUE(isTweening(bike));
    world.frames(30, kStep);
    EXPECT_NEAR(yaw(bike.transform()), 45, 1e-3);
    // Frame 59 of 60 stands at 88.5 degrees; the next frame completes the turn and ends the tween.
    world.frames(29, kStep);
    EXPECT_LT(yaw(bike.transform()), 90);
    world.frame(kStep);
    EXPECT_LT(angleBetween(bike.transform().rotation(), quatFromEuler({0, 90, 0})), 1e-3f);
    EXPECT_FALSE(isTweening(bike));
    Quat done = bike.transform().rotation();
    world.frames(10, kStep);
    // Exact equality: a finished tween must not write the rotation again.
    EXPECT_EQ(bike.transform().rotation(), done);
}

// The bounds are the start and the target heading, so a turn the long way round or past the target
// fails. From 170 to -170 the way is 20 degrees through 180, written as 170 to 190.
TEST_F(Tween, TakesTheShortestPathToTheTargetOrientation) {
    struct Case {
        float startYaw;
        Vec3 target;
        float lo, hi;
    };
    // Whole extra turns in the target are no extra turning.
    for (Case c : {Case{10, {0, -720, 0}, 0, 10}, Case{-10, {0, -1080, 0}, -10, 0}, Case{-10, {0, 10, 0}, -10, 10},
                   Case{170, {0, -170, 0}, 170, 190}}) {
        SCOPED_TRACE(c.startYaw);
        World w;
        SceneObject& o = w.createObject("Bike");
        o.transform().setRotation(quatFromEuler({0, c.startYaw, 0}));
        rotateTo(o, c.target, 0.3f);
        for (int i = 0; i < 18; ++i) {
            w.frame(kStep);
            float y = yaw(o.transform());
            // yaw() jumps to negative values past 180, so -175 is read as 185 to fit the bounds.
            if (c.hi > 180 && y < 0) y += 360;
            EXPECT_GE(y, c.lo - 1e-3f);
            EXPECT_LE(y, c.hi + 1e-3f);
        }
        EXPECT_LT(angleBetween(o.transform().rotation(), quatFromEuler(c.target)), 1e-3f);
        EXPECT_FALSE(isTweening(o));
    }
}

TEST_F(Tween, StopsWhileTheTimeScaleIsZeroAndSlowsInSlowMotion) {
    rotateTo(bike, {0, 90, 0}, 1, TweenSpace::World, Ease::Linear);
    world.frames(30, kStep);
    world.setTimeScale(0);
    Quat held = bike.transform().rotation();
    // Two seconds of frames, but no game time passes at scale zero, and the tween stays alive.
    world.frames(120, kStep);
    EXPECT_EQ(bike.transform().rotation(), held);
    EXPECT_TRUE(isTweening(bike));
    world.setTimeScale(0.5);
    world.frames(30, kStep);  // a quarter second of game time more
    EXPECT_NEAR(yaw(bike.transform()), 45 + 22.5, 1e-3);
    // Half a second of game time at half speed, more than the quarter second that was left.
    world.frames(60, kStep);
    EXPECT_FALSE(isTweening(bike));
}

TEST_F(Tween, EasesOutByDefault) {
    rotateTo(bike, {0, 90, 0}, 1);
    world.frames(30, kStep);
    // Halfway through the time, three quarters of the turn are done: 67.5 degrees, where a linear
    // turn would be at 45.
    EXPECT_NEAR(yaw(bike.transform()), 90 * 0.75f, 1e-2);
}

TEST_F(Tween, ANewTurnReplacesTheRunningOneFromWhereTheObjectIs) {
    rotateTo(bike, {0, 90, 0}, 1, TweenSpace::World, Ease::Linear);
    world.frames(30, kStep);
    rotateTo(bike, {0, 0, 0}, 0.5f, TweenSpace::World, Ease::Linear);
    // Two tweens left on one object would both drive its rotation.
    EXPECT_EQ(bike.findComponents<RotationTween>().size(), 1u);
    world.frames(15, kStep);
    // The new turn starts at 45, where the first one had got to, and half of its time is over.
    EXPECT_NEAR(yaw(bike.transform()), 22.5, 1e-3);
    world.frames(15, kStep);
    EXPECT_NEAR(yaw(bike.transform()), 0, 1e-4);
}

TEST_F(Tween, NoTimeTurnsAtOnce) {
    // No tween is made for a zero duration, so the returned reference is empty and a caller must
    // check it before use.
    EXPECT_EQ(rotateTo(bike, {0, 30, 0}, 0).get(), nullptr);
    EXPECT_LT(angleBetween(bike.transform().rotation(), quatFromEuler({0, 30, 0})), 1e-3f);
    EXPECT_FALSE(isTweening(bike));
}

TEST_F(Tween, LocalTurnsFollowTheParent) {
    SceneObject& stand = world.createObject("Stand");
    stand.transform().setRotation(quatFromEuler({0, 90, 0}));
    bike.transform().setParent(&stand, false);
    rotateTo(bike, {0, 45, 0}, 0.5f, TweenSpace::Local);
    // The turn takes 30 frames; one more leaves room for rounding in the summed time.
    world.frames(31, kStep);
    EXPECT_LT(angleBetween(bike.transform().localRotation(), quatFromEuler({0, 45, 0})), 1e-3f);
    // The stand's 90 degrees plus the local 45.
    EXPECT_NEAR(yaw(bike.transform()), 135, 1e-3);
}

TEST_F(Tween, StoppingLeavesTheObjectOrCompletesTheTurn) {
    rotateTo(bike, {0, 90, 0}, 1, TweenSpace::World, Ease::Linear);
    world.frames(30, kStep);
    stopTweens(bike);
    Quat here = bike.transform().rotation();
    world.frames(60, kStep);
    EXPECT_EQ(bike.transform().rotation(), here);
    EXPECT_FALSE(isTweening(bike));

    rotateTo(bike, {0, -30, 0}, 1);
    // With true the object jumps to the target at once; no frame has run since the turn began.
    stopTweens(bike, true);
    EXPECT_LT(angleBetween(bike.transform().rotation(), quatFromEuler({0, -30, 0})), 1e-3f);
}

TEST_F(Tween, PausesWhileItsObjectIsHidden) {
    rotateTo(bike, {0, 90, 0}, 1, TweenSpace::World, Ease::Linear);
    world.frames(30, kStep);
    bike.setSwitchedOn(false);
    world.frames(60, kStep);
    bike.setSwitchedOn(true);
    world.frames(15, kStep);
    // 45 degrees before hiding and 22.5 after. Had the 60 hidden frames counted, the turn would
    // have ended at 90.
    EXPECT_NEAR(yaw(bike.transform()), 67.5, 1e-3);
}

// Reading a field needs a reader that can look up objects; a rotation refers to none, so this one
// finds nothing.
struct NoObjects : FieldReader {
    SceneObject* object(std::string_view) override { return nullptr; }
};

TEST(RotationField, ScenesWriteEulerAnglesOrAQuaternion) {
    NoObjects reader;
    Quat q;
    fieldType<Quat>().read(&q, nlohmann::json::parse("[0, 90, 0]"), reader);
    EXPECT_LT(angleBetween(q, quatFromEuler({0, 90, 0})), 1e-4f);
    // Four numbers are a quaternion with w first, brought to unit length: 2 becomes 1.
    fieldType<Quat>().read(&q, nlohmann::json::parse("[2, 0, 0, 0]"), reader);
    EXPECT_EQ(q, Quat(1, 0, 0, 0));
    EXPECT_EQ(fieldType<Quat>().text(&q), "1 0 0 0");
    // The cosine and sine of 45 degrees, half of the 90-degree turn about y.
    fieldType<Quat>().read(&q, nlohmann::json::parse("[0.7071068, 0, 0.7071068, 0]"), reader);
    EXPECT_LT(angleBetween(q, quatFromEuler({0, 90, 0})), 1e-3f);
    // A zero quaternion has no direction to normalize, two numbers fit neither form, and text is
    // no list.
    for (const char* bad : {"[0, 0, 0, 0]", "[1, 2]", "\"up\""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(fieldType<Quat>().read(&q, nlohmann::json::parse(bad), reader), FieldError);
    }
}

}  // namespace
