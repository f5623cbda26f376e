/*
 * Runs the waypoint follower frame by frame and compares its pointer, target and pose with values
 * worked out by hand. The children of the loop object are the route, in the order of their
 * creation, and the rider starts at the origin facing +z. The touch test calls the trigger handler
 * directly, so it needs no physics. The overlay tests record the shapes drawn for a loop and
 * compare them as text, which fixes their order as well as their place and colour.
 */
#include <gtest/gtest.h>

#include <vector>

#include "course/AiControler.h"
#include "course/GizmosWayPointShower.h"
#include "course/WayPointHandler.h"
#include "movers_support.h"
#include "platform/debugdraw/debugdraw.h"

using namespace sb;
using moverstest::kStep;

namespace {

class Follower : public ::testing::Test {
protected:
    // Declared first because the initialisers below create their objects in it.
    World world;
    SceneObject& loop = world.createObject("WayPoints");
    SceneObject& rider = world.createObject("Follower");
    WayPointHandler& follower = rider.addComponent<WayPointHandler>();

    // The loop stays at the origin, so the positions given are world positions as well as local
    // ones. A second call would lengthen the route, not replace it.
    void points(std::initializer_list<Vec3> positions) {
        for (Vec3 p : positions) world.createObject("Point", &loop).transform().setPosition(p);
        follower.WayPoints = &loop;
    }
};

// The radius includes its edge: a distance of exactly 5 counts as reached. WPdistance still holds
// the 5 to the old point, so it is measured before the pointer moves on and before the rider
// travels its 6 / 60 = 0.1.
TEST_F(Follower, StartingWithinFiveUnitsOfTheFirstPointHeadsForTheSecond) {
    points({{0, 0, 5}, {0, 0, 50}, {50, 0, 50}});
    follower.MoveSpeed = 6;
    world.frame(kStep);
    EXPECT_EQ(follower.pointer, 1);
    EXPECT_FLOAT_EQ(follower.WPdistance, 5);
    EXPECT_EQ(follower.TargetPoint, Vec3(0, 0, 50));
}

TEST_F(Follower, JustOutsideTheRadiusKeepsTheFirstPoint) {
    points({{0, 0, 5.01f}, {0, 0, 50}});
    world.frame(kStep);
    EXPECT_EQ(follower.pointer, 0);
}

// The rider is 2 units from the last point, so the pointer would go from 2 to 3 and wraps to 0.
// The target has to follow in the same frame.
TEST_F(Follower, WrapsToTheFirstPointAfterTheLast) {
    points({{0, 0, 100}, {100, 0, 100}, {0, 0, 2}});
    follower.pointer = 2;
    world.frame(kStep);
    EXPECT_EQ(follower.pointer, 0);
    EXPECT_EQ(follower.TargetPoint, Vec3(0, 0, 100));
}

// The turn fraction is 60 / 60 = 1, so the rider faces +x at once, and the step is 6 / 60 = 0.1.
// Finding that step on x shows that the turn comes before the move; the other order would put it
// on z.
TEST_F(Follower, TurnsTowardTheWaypointAndMovesAlongItsNewHeading) {
    points({{30, 0, 0}});
    follower.MoveSpeed = 6;
    follower.RotationSpeed = 60;  // a whole turn's fraction in one 1/60 s frame
    world.frame(kStep);
    EXPECT_NEAR(moverstest::yawOf(rider.transform()), 90, 1e-3);
    EXPECT_NEAR(rider.transform().position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(glm::length(rider.transform().up() - Vec3(0, 1, 0)), 0, 1e-5f);
}

TEST_F(Follower, BendsOnlyPartlyTowardTheWaypointEachFrame) {
    points({{30, 0, 0}});
    follower.MoveSpeed = 6;
    follower.RotationSpeed = 1;
    world.frame(kStep);
    // A sixtieth of the way from facing +z to facing +x.
    EXPECT_NEAR(moverstest::yawOf(rider.transform()), 1.5, 1e-3);
    EXPECT_NEAR(glm::length(rider.transform().position()), 0.1f, 1e-5f);
}

// With one point the pointer wraps onto itself. On a steady circle the point lies at 90 degrees to
// the heading, so a RotationSpeed of 1 turns about 1.57 radians a second, and a speed of 8 gives a
// radius near 8 / 1.57 = 5.1. That is why the limits below sit at 5.
TEST_F(Follower, CirclesASinglePoint) {
    points({{0, 0, 0}});
    rider.transform().setPosition({0, 0, 20});  // facing +z, away from the point
    follower.MoveSpeed = 8;
    follower.RotationSpeed = 1;
    bool passedLeft = false, passedRight = false;
    float nearest = 1e9f, farthest = 0;
    // One minute of game time at 60 frames a second.
    for (int i = 0; i < 60 * 60; ++i) {
        world.frame(kStep);
        ASSERT_EQ(follower.pointer, 0);
        Vec3 p = rider.transform().position();
        // The first ten seconds are the approach from 20 units away and would spoil the extremes.
        if (i > 600) {
            nearest = std::min(nearest, glm::length(p));
            farthest = std::max(farthest, glm::length(p));
            passedLeft |= p.x < -5;
            passedRight |= p.x > 5;
        }
        EXPECT_NEAR(p.y, 0, 1e-3f);
    }
    // It keeps going round, neither settling on the point nor drifting off.
    EXPECT_TRUE(passedLeft && passedRight);
    EXPECT_GT(farthest, 5);
    EXPECT_LT(farthest, 40);
}

TEST_F(Follower, StandsStillWhilePaused) {
    points({{0, 0, 100}, {100, 0, 0}});
    // Turned 30 degrees away from the first point, so that any turning during the pause would
    // show.
    rider.transform().setRotation(quatFromEuler({0, 30, 0}));
    follower.MoveSpeed = 10;
    world.setTimeScale(0);
    Quat rotation = rider.transform().rotation();
    world.frames(60, kStep);
    EXPECT_EQ(rider.transform().position(), Vec3(0));
    EXPECT_EQ(rider.transform().rotation(), rotation);
    world.setTimeScale(0.5);
    world.frames(60, kStep);  // 5 units along a gentle curve
    // Half a second of game time at speed 10 makes 5 units of path. The straight distance is
    // slightly shorter because the path bends, hence the tolerance.
    EXPECT_NEAR(glm::length(rider.transform().position()), 5, 0.02);
}

// The tag has to match exactly: another case or a trailing space leaves the prop in place.
TEST(AiControlerTest, VanishesOnlyWhenAnOpponentTouchesIt) {
    struct Case {
        const char* tag;
        bool staysActive;
    };
    for (Case c :
         {Case{"Opponent", false}, Case{"Player", true}, Case{"opponent", true}, Case{"", true}, Case{"Opponent ", true}, Case{"", true}}) {
        SCOPED_TRACE(c.tag);
        World world;
        SceneObject& prop = world.createObject("Cone");
        AiControler& ai = prop.addComponent<AiControler>();
        SceneObject& other = world.createObject("Bike");
        other.setTag(c.tag);
        world.frame(kStep);
        // The handler gets a hand-made entry with null for the parts this test does not supply;
        // the other object and its tag are filled in.
        ai.onTriggerEntry(TriggerEntry{nullptr, &other, other.tag(), nullptr});
        EXPECT_EQ(prop.switchedOn(), c.staysActive);
        world.frames(10, kStep);
        EXPECT_EQ(prop.switchedOn(), c.staysActive);  // stays hidden until shown again
    }
}

// The loop sits at x = 100 and child i at local z = 10 * i, so child 2 must appear at 100 0 20. A
// drawing that used local positions would lose the 100. No frame is run first, so the overlay
// cannot depend on the components having started.
std::vector<std::string> drawingOf(int children) {
    World world;
    SceneObject& loop = world.createObject("Loop");
    loop.transform().setPosition({100, 0, 0});
    loop.addComponent<GizmosWayPointShower>().GizmosColor = {1, 0.5f, 0, 1};
    for (int i = 0; i < children; ++i) world.createObject("P", &loop).transform().setLocalPosition({0, 0, 10.0f * i});
    DebugDrawRecorder recorder;
    drawDebugOverlays(world, recorder);
    std::vector<std::string> out;
    for (const DebugShape& s : recorder.shapes()) out.push_back(s.describe());
    return out;
}

// Lines come first, then the ball at the first point, the ball at the last, and cubes for those
// between. Five points give 4 lines, 2 balls and 3 cubes; no line leads from the last point back
// to the first. A single point gets only the first ball.
TEST(GizmosWayPointShowerTest, DrawsTheLoopForOneTwoAndFivePoints) {
    using V = std::vector<std::string>;
    EXPECT_EQ(drawingOf(0), V{});
    EXPECT_EQ(drawingOf(1), (V{"filled sphere 100 0 0 r 1 (0 1 1 1)"}));
    EXPECT_EQ(drawingOf(2), (V{
                                "line 100 0 0 -> 100 0 10 (1 0.5 0 1)",
                                "filled sphere 100 0 0 r 1 (0 1 1 1)",
                                "filled sphere 100 0 10 r 1 (0 1 0 1)",
                            }));
    EXPECT_EQ(drawingOf(5), (V{
                                "line 100 0 0 -> 100 0 10 (1 0.5 0 1)",
                                "line 100 0 10 -> 100 0 20 (1 0.5 0 1)",
                                "line 100 0 20 -> 100 0 30 (1 0.5 0 1)",
                                "line 100 0 30 -> 100 0 40 (1 0.5 0 1)",
                                "filled sphere 100 0 0 r 1 (0 1 1 1)",
                                "filled sphere 100 0 40 r 1 (0 1 0 1)",
                                "filled cube 100 0 10 size 1 1 1 (1 0.5 0 1)",
                                "filled cube 100 0 20 size 1 1 1 (1 0.5 0 1)",
                                "filled cube 100 0 30 size 1 1 1 (1 0.5 0 1)",
                            }));
}

TEST(GizmosWayPointShowerTest, DrawsOnlyWhenEnabledAndActive) {
    World world;
    SceneObject& loop = world.createObject("Loop");
    auto& shower = loop.addComponent<GizmosWayPointShower>();
    world.createObject("P", &loop);
    // The recorder is shared by all three draws, so the final count of 1 also shows that the first
    // two added nothing. The one shape is the ball of the single point.
    DebugDrawRecorder recorder;
    shower.setEnabled(false);
    drawDebugOverlays(world, recorder);
    EXPECT_TRUE(recorder.shapes().empty());
    shower.setEnabled(true);
    loop.setSwitchedOn(false);
    drawDebugOverlays(world, recorder);
    EXPECT_TRUE(recorder.shapes().empty());
    loop.setSwitchedOn(true);
    drawDebugOverlays(world, recorder);
    EXPECT_EQ(recorder.shapes().size(), 1u);
}

}  // namespace
