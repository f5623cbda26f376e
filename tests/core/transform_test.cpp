/*
 * Tests placement through the object hierarchy: conversion between local and world, rotation to
 * and from Euler angles, refusal of parent cycles, and notices to watches. Positions and
 * directions are compared with a tolerance, but the child-space check asks for exact equality. The
 * watch test is one long sequence whose counts build on the moves before them, so a move inserted
 * early can shift later numbers.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/engine.h"

using namespace sb;

namespace {
bool near(Vec3 a, Vec3 b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }
}  // namespace

TEST(Transform, WorldAndLocalPlacementThroughParents) {
    World world;
    auto& parent = world.createObject("P");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setAnglesDegrees({0, 90, 0});
    // The parent's quarter turn about y carries local +z to world +x, so (0, 0, 1) lands at 10 + 1
    // on x.
    auto& child = world.createObject("C", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    EXPECT_TRUE(near(child.transform().position(), {11, 0, 0}));
    EXPECT_TRUE(near(child.transform().forward(), {1, 0, 0}));

    child.transform().setParent(nullptr, true);
    EXPECT_TRUE(near(child.transform().position(), {11, 0, 0}));
    // With false the local numbers stay and the world place changes: local (11, 0, 0) now means
    // world (10, 0, -11).
    child.transform().setParent(&parent, false);
    EXPECT_TRUE(near(child.transform().localPosition(), {11, 0, 0}));
}

TEST(Transform, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3(0, 0, 0), Vec3(30, 0, 0), Vec3(0, 45, 0), Vec3(0, 0, 60), Vec3(10, 20, 30), Vec3(350, 180, 5)}) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        Quat q = quatFromEuler(e);
        Vec3 back = eulerFromQuat(q);
        Quat again = quatFromEuler(back);
        // q and -q are the same rotation, hence the absolute value. The angles themselves are not
        // compared, because several triples can describe one rotation.
        EXPECT_NEAR(std::abs(glm::dot(q, again)), 1.0f, 1e-5f);
    }
    // Rotating about x by 90 degrees turns forward (+z) to -y.
    EXPECT_TRUE(near(quatFromEuler({90, 0, 0}) * Vec3(0, 0, 1), {0, -1, 0}));
}

TEST(Transform, ParentingRefusesCycles) {
    World world;
    auto& a = world.createObject("A");
    auto& b = world.createObject("B", &a);
    // b already hangs under a, so the call must leave both links as they were.
    a.transform().setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

namespace {
struct CountingWatch : PlacementWatch {
    int told = 0;
    void placementChanged() override { ++told; }
};
}  // namespace

// A watch hears of moves of its transform and of every ancestor's, through reparenting and
// the destruction of a part of the hierarchy, and of nothing else; the child space read once
// places a child to the bit as its own setPositionAndRotation would.
TEST(Transform, WatchesHearOfMovesThroughTheHierarchy) {
    World world;
    auto& a = world.createObject("A");
    auto& b = world.createObject("B");
    auto& mid = world.createObject("Mid", &a);
    auto& leaf = world.createObject("Leaf", &mid);
    auto& sibling = world.createObject("Sibling", &mid);
    CountingWatch watch;
    leaf.transform().watch(watch);

    a.transform().setPosition({1, 2, 3});
    mid.transform().setLocalAnglesDegrees({10, 0, 0});
    leaf.transform().setLocalScale(Vec3(2));
    EXPECT_EQ(watch.told, 3);
    sibling.transform().setPosition({5, 5, 5});
    b.transform().setPosition({5, 5, 5});
    EXPECT_EQ(watch.told, 3) << "a sibling's or a stranger's move is not the leaf's";

    mid.transform().setParent(&b);
    // The number of notices a reparenting gives is left open; later checks count from here.
    int afterReparent = watch.told;
    EXPECT_GT(afterReparent, 3) << "a new parent places it anew";
    a.transform().setPosition({0, 0, 0});
    EXPECT_EQ(watch.told, afterReparent) << "the old parent is no longer above it";
    b.transform().rotateLocal({0, 30, 0});
    EXPECT_EQ(watch.told, afterReparent + 1);

    // Read after b's turn, as that moved mid too. leaf and sibling share mid as parent, so equal
    // world targets must give equal local values.
    Transform::ChildSpace space = mid.transform().childSpace();
    Vec3 to{4, -2, 7};
    Quat turn = quatFromEuler({20, 40, 0});
    sibling.transform().setPositionAndRotation(to, turn);
    leaf.transform().setPositionAndRotation(to, turn, space);
    EXPECT_EQ(leaf.transform().localPosition(), sibling.transform().localPosition());
    EXPECT_EQ(leaf.transform().localRotation(), sibling.transform().localRotation());

    leaf.transform().unwatch(watch);
    EXPECT_FALSE(watch.isWatching());
    int before = watch.told;
    b.transform().setPosition({1, 1, 1});
    EXPECT_EQ(watch.told, before);

    // Still watching when its transform goes: told once more, and watching nothing after.
    leaf.transform().watch(watch);
    world.destroy(mid);
    // The destruction takes leaf along with mid, and the frame lets it complete; leaf must not be
    // used afterwards.
    world.frame(1.0 / 60);
    EXPECT_EQ(watch.told, before + 1);
    EXPECT_FALSE(watch.isWatching());
    b.transform().setPosition({2, 2, 2});
    EXPECT_EQ(watch.told, before + 1);
}
