#include <gtest/gtest.h>

#include "course/AiControler.h"
#include "course/Rotate.h"
#include "movers_support.h"
#include "platform/physics/physics.h"

using namespace sb;
using moverstest::kStep;

namespace {

struct Course {
    World world;
    PhysicsSimulation& physics = PhysicsSimulation::install(world);

    SceneObject& thing(const char* name, Vec3 at) {
        SceneObject& o = world.createObject(name);
        o.transform().setPosition(at);
        return o;
    }
    BoxShape& box(SceneObject& o, Vec3 size, bool trigger = false) {
        auto& s = o.addComponent<BoxShape>();
        s.size = size;
        s.isTrigger = trigger;
        return s;
    }
    SceneObject& ball(Vec3 at) {
        SceneObject& b = thing("Ball", at);
        b.addComponent<PhysicsBody>();
        b.addComponent<CircleShape>().radius = 0.4f;
        return b;
    }
};

// A paddle standing on the course that swings about x: the kinematic body follows its turning
// transform and knocks a resting ball along the course instead of passing through it.
float ballAfterPaddleSwings(int degreesPerSecond) {
    Course c;
    c.box(c.thing("Ground", {0, -0.5f, 0}), {1, 1, 40});
    SceneObject& paddle = c.thing("Paddle", {0, 1.6f, 0});
    c.box(paddle, {1, 3, 0.3f});
    paddle.addComponent<PhysicsBody>().kind = BodyKind::Kinematic;
    paddle.addComponent<Rotate>().speed = degreesPerSecond;
    SceneObject& ball = c.ball({0, 0.4f, -1});
    c.world.advance(2);
    return ball.transform().position().z;
}

TEST(MoversPhysics, ASwingingBarrierPushesABallAlongTheCourse) {
    EXPECT_NEAR(ballAfterPaddleSwings(0), -1, 0.01);  // at rest, nothing moves it
    float z = ballAfterPaddleSwings(90);
    EXPECT_LT(z, -2);
}

TEST(MoversPhysics, AnOpponentRidingThroughAPropsVolumeKnocksItAway) {
    for (const char* tag : {"Opponent", "Player"}) {
        SCOPED_TRACE(tag);
        Course c;
        SceneObject& cone = c.thing("Cone", {0, 1, 0});
        c.box(cone, {1, 1, 1}, true);
        cone.addComponent<AiControler>();
        SceneObject& bike = c.ball({0, 3, 0});
        bike.setTag(tag);
        c.world.advance(1.5);
        EXPECT_LT(bike.transform().position().y, 0);  // it fell right through the volume
        EXPECT_EQ(cone.switchedOn(), std::string(tag) != "Opponent");
    }
}

}  // namespace
