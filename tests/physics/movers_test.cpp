// The path follower and the following camera.
#include "physics_fixture.h"

using namespace sb;
using sbtest::PhysicsWorld;

// Moves a path follower and a following camera through plain world time, with no physics
// installed, and checks where their transforms end up. Each test picks a speed and a duration so
// that the expected place can be worked out by hand. The camera tests move the target directly and
// then let frames pass, since the camera catches up over time unless told to snap.
TEST(PathFollower, WalksThePathAtItsSpeedAndStopsAtTheEnd) {
    World world;
    auto& rider = world.createObject("AiBike");
    auto& path = rider.addComponent<PathFollower>();
    path.points = {{0, 0, 3}, {0, 4, 3}, {0, 4, 13}};
    path.speed = 2;
    path.turnRate = 0;
    world.advance(3.0, 0.05);  // 6 units: up the first leg, halfway up the second
    Vec3 p = rider.transform().position();
    EXPECT_NEAR(p.z, 3, 1e-4);
    // Of the 6 units travelled, 3 are used up on the first leg, which leaves 3 on the way up.
    EXPECT_NEAR(p.y, 3, 1e-3);
    EXPECT_NEAR(rider.transform().forward().y, 1, 1e-4);  // faces along the leg
    // Another 20 units would overshoot the 11 that are left, so the rider must stop exactly on the
    // last point.
    world.advance(10, 0.05);
    EXPECT_TRUE(path.finished());
    EXPECT_NEAR(rider.transform().position().z, 13, 1e-4);
    EXPECT_NEAR(rider.transform().forward().z, 1, 1e-4);
}

TEST(PathFollower, DisabledWaitsAndHaltsAtTimeScaleZero) {
    World world;
    auto& rider = world.createObject("AiBike2");
    auto& path = rider.addComponent<PathFollower>();
    path.points = {{0, 0, 100}};
    path.speed = 10;
    path.setEnabled(false);
    world.advance(1, 0.05);
    EXPECT_EQ(rider.transform().position(), Vec3(0));
    path.setEnabled(true);
    world.advance(1, 0.05);
    float z = rider.transform().position().z;
    // Ten units, not twenty: the second spent disabled is not made up afterwards.
    EXPECT_NEAR(z, 10, 1e-3);
    world.setTimeScale(0);
    world.advance(1, 0.05);
    // Compared exactly, because at time scale zero the rider must not move at all.
    EXPECT_EQ(rider.transform().position().z, z);
}

TEST(PathFollower, LoopsOverWaypointObjects) {
    World world;
    std::vector<ObjectRef> marks;
    for (Vec3 at : {Vec3(0, 0, 4), Vec3(0, 0, 0)}) {
        auto& m = world.createObject("Waypoint");
        m.transform().setPosition(at);
        marks.push_back(&m);
    }
    auto& rider = world.createObject("Rider");
    auto& path = rider.addComponent<PathFollower>();
    path.waypoints = marks;
    path.loop = true;
    path.speed = 4;
    world.advance(2.5, 0.05);  // 10 units: there, back, and halfway there again
    EXPECT_NEAR(rider.transform().position().z, 2, 1e-3);
    EXPECT_FALSE(path.finished());
    // The index has wrapped round: after 4 units out and 4 back, the rider is heading for the
    // first waypoint again.
    EXPECT_EQ(path.next, 0);
}

TEST(FollowCamera, EasesBehindTheTargetAndLooksAtIt) {
    World world;
    auto& bike = world.createObject("Bike");
    auto& cam = world.createObject("Camera");
    auto& follow = cam.addComponent<FollowCamera>();
    follow.target = &bike;
    follow.offset = {-10, 2, 0};
    follow.lookOffset = {0, 0, 0};
    follow.smoothing = 5;
    // Runs once with the bike at the origin, so the jump to z = 20 that follows is a change the
    // camera has to ease into.
    world.frames(1);
    bike.transform().setPosition({0, 0, 20});
    world.frames(1);
    float first = cam.transform().position().z;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 20);  // eases, does not jump
    world.advance(3);
    EXPECT_NEAR(cam.transform().position().z, 20, 1e-2);
    EXPECT_NEAR(cam.transform().position().x, -10, 1e-2);
    Vec3 toBike = glm::normalize(bike.transform().position() - cam.transform().position());
    // Two unit vectors have a dot product of 1 when they point the same way, so the camera faces
    // the bike's origin; the zero look offset makes that the aim.
    EXPECT_NEAR(glm::dot(cam.transform().forward(), toBike), 1, 1e-4);

    follow.setEnabled(false);  // the finish lets the bike ride out of view
    bike.transform().setPosition({0, 0, 60});
    world.advance(1);
    EXPECT_NEAR(cam.transform().position().z, 20, 1e-2);
    // Takes effect at once, with no frame in between and with the component still disabled.
    follow.Snap();
    EXPECT_NEAR(cam.transform().position().z, 60, 1e-4);
}

TEST(FollowCamera, DefaultViewShowsTheCourseRunningLeftToRight) {
    World world;
    auto& bike = world.createObject("Bike");
    auto& cam = world.createObject("Camera");
    cam.addComponent<FollowCamera>().target = &bike;
    world.advance(2);
    // The course runs along +z, so the camera's right must point that way.
    EXPECT_GT(cam.transform().right().z, 0.9f);  // camera space: +x to the right
    EXPECT_GT(cam.transform().up().y, 0.9f);
}
