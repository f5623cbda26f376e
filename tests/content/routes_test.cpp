// The computer-driven riders' routes: a path follower passes over waypoints whose objects are
// inactive, so a rider's one route can list the markers of every course while the scene shows
// only the level being ridden; on the real scene both riders set off along that level.

#include <gtest/gtest.h>

#include "content_support.h"

using namespace sb;

namespace {

struct Markers {
    World world;
    SceneObject& follower = world.createObject("Rider");
    SceneObject& courseA = world.createObject("CourseA");
    SceneObject& courseB = world.createObject("CourseB");
    PathFollower* path = nullptr;

    Markers() {
        path = &follower.addComponent<PathFollower>();
        path->speed = 10;
        for (int i = 0; i < 3; ++i) {
            SceneObject& a = world.createObject("A" + std::to_string(i), &courseA);
            a.transform().setPosition({0, 0, 10.0f * (i + 1)});
            path->waypoints.push_back(&a);
        }
        for (int i = 0; i < 3; ++i) {
            SceneObject& b = world.createObject("B" + std::to_string(i), &courseB);
            b.transform().setPosition({0, 5.0f * (i + 1), 0});
            path->waypoints.push_back(&b);
        }
    }
};

TEST(Routes, TheFollowerRidesOnlyTheShownCoursesMarkers) {
    Markers m;
    m.courseA.setSwitchedOn(false);
    m.world.advance(4, 1.0 / 60);  // 40 units of travel; course B's route is 15 long
    EXPECT_NEAR(m.follower.transform().position().y, 15, 1e-3);
    EXPECT_NEAR(m.follower.transform().position().z, 0, 1e-3);
    EXPECT_TRUE(m.path->finished());
}

TEST(Routes, WithNoMarkerShownTheFollowerWaitsAndSetsOffOnceOneIs) {
    Markers m;
    m.courseA.setSwitchedOn(false);
    m.courseB.setSwitchedOn(false);
    m.world.advance(2, 1.0 / 60);
    EXPECT_EQ(m.follower.transform().position(), Vec3(0));
    EXPECT_FALSE(m.path->finished());
    m.courseA.setSwitchedOn(true);
    m.world.advance(1, 1.0 / 60);
    EXPECT_NEAR(m.follower.transform().position().z, 10, 0.2);
    EXPECT_EQ(m.path->next, 1);
}

TEST(Routes, OnTheRealSceneBothRidersFollowTheRiddenLevel) {
    contenttest::GameplayWorld g;
    g.select(6, 0);
    g.load();
    GameplayController* gc = GameplayController::instance().get();
    ASSERT_TRUE(gc);
    SceneObject* ai1 = gc->AiBike.get();
    SceneObject* ai2 = gc->AiBike2.get();
    ASSERT_TRUE(ai1 && ai2);
    const Vec3 wait1 = ai1->transform().position();
    ASSERT_TRUE(g.runUntil([] { return GameplayController::gamestarted(); }, 30));
    g.world.advance(0.9, contenttest::kStep);
    EXPECT_EQ(ai1->transform().position(), wait1) << "released before the last countdown digit";
    g.world.advance(10, contenttest::kStep);
    for (SceneObject* ai : {ai1, ai2}) {
        SCOPED_TRACE(ai->name());
        Vec3 p = ai->transform().position();
        EXPECT_GT(p.z, 100) << "the rider did not set off along the course";
        // On its own lane, near the course's riding line (which starts on level ground).
        EXPECT_LT(p.x, -1);
        EXPECT_GT(p.y, -10);
        EXPECT_LT(p.y, 30);
    }
}

}  // namespace
