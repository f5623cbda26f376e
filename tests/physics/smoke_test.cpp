/*
 * Drops a box from y = 5 through a trigger zone at y = 2, and expects each side to hear of the
 * other once.
 */
#include "physics_fixture.h"

using namespace sb;
using sbtest::PhysicsWorld;

TEST(PhysicsSmoke, ABodyFallsAndASensorReportsOnce) {
    PhysicsWorld w;
    auto& ball = w.object("Ball", {0, 5, 0});
    w.body(ball);
    w.box(ball, Vec3(1));
    auto& ballEars = ball.addComponent<sbtest::EntryRecorder>();
    auto& zone = w.object("Zone", {0, 2, 0});
    zone.setTag("checkpoint");
    w.box(zone, Vec3(4, 1, 4), true);
    auto& zoneEars = zone.addComponent<sbtest::EntryRecorder>();
    w.frames(60);
    // Below 1 the ball's top is under the zone's bottom at 1.5: it has passed right through.
    EXPECT_LT(ball.transform().position().y, 1.0f);
    ASSERT_EQ(ballEars.triggers(), 1);
    EXPECT_EQ(ballEars.heard[0].tag, "checkpoint");
    EXPECT_EQ(zoneEars.triggers(), 1);
    EXPECT_EQ(zoneEars.heard[0].otherObject, "Ball");
}
