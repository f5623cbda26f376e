/*
 * Checks placement through parents, conversion between angles and rotations, and the refusal of
 * parent cycles, with values that can be worked out by hand. Vectors are compared within a small
 * tolerance because rotated floats are rarely exact.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/engine.h"

using namespace sb;

namespace {
bool near(Vec3 a, Vec3 b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }
}

TEST(Transform, WorldAndLocalPlacementThroughParents) {
    World world;
    auto& parent = world.createObject("P");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setAnglesDegrees({0, 90, 0});
    auto& child = world.createObject("C", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    // The parent's 90 degree turn about y carries +z to +x, so the local (0, 0, 1) becomes (1, 0,
    // 0) and 10 + 1 = 11.
    EXPECT_TRUE(near(child.transform().position(), {11, 0, 0}));
    EXPECT_TRUE(near(child.transform().forward(), {1, 0, 0}));

    // With true the world placement is kept; with false, below, the local numbers stay and the
    // world placement changes.
    child.transform().setParent(nullptr, true);
    EXPECT_TRUE(near(child.transform().position(), {11, 0, 0}));
    child.transform().setParent(&parent, false);
    EXPECT_TRUE(near(child.transform().localPosition(), {11, 0, 0}));
}

TEST(Transform, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3(0, 0, 0), Vec3(30, 0, 0), Vec3(0, 45, 0), Vec3(0, 0, 60), Vec3(10, 20, 30), Vec3(350, 180, 5)}) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        Quat q = quatFromEuler(e);
        Vec3 back = eulerFromQuat(q);
        Quat again = quatFromEuler(back);
        // Compares rotations, not angles, since different angles can describe the same turn. The
        // absolute value is needed because q and -q are the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(q, again)), 1.0f, 1e-5f);
    }
    // Rotating about x by 90 degrees turns forward (+z) to -y.
    EXPECT_TRUE(near(quatFromEuler({90, 0, 0}) * Vec3(0, 0, 1), {0, -1, 0}));
}

TEST(Transform, ParentingRefusesCycles) {
    World world;
    auto& a = world.createObject("A");
    auto& b = world.createObject("B", &a);
    a.transform().setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}
