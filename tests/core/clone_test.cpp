/*
 * Clones a two-object template under an anchor and checks where each copied reference leads.
 * References into the template must lead to the matching part of the copy, or using the copy would
 * change its source. References to objects outside the template must stay as they were.
 */
#include <gtest/gtest.h>

#include "support/probe.h"

using namespace sb;
using sbtest::Probe;

TEST(Instantiate, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
    World world;
    world.scenes().add("T", [](Scene&) {});
    world.scenes().load("T");
    world.frame(1.0 / 60);

    auto& outside = world.createObject("Outside");
    auto& templ = world.createObject("Template");
    templ.transform().setLocalPosition({1, 2, 3});
    templ.setTag("finish");
    auto& inner = world.createObject("Inner", &templ);
    auto& root = templ.addComponent<Probe>();
    root.label = "root";
    root.other = &inner;
    root.others = {&inner, &outside};
    // The two probes point at each other across the two objects, so the clone has to map a
    // reference down to a child and one back up to the root.
    auto& innerProbe = inner.addComponent<Probe>();
    innerProbe.partner = &root;
    root.partner = &innerProbe;

    auto& anchor = world.createObject("Anchor");
    anchor.transform().setPosition({100, 0, 0});
    SceneObject& copy = world.cloneObject(templ, &anchor);

    EXPECT_EQ(copy.parent(), &anchor);
    EXPECT_EQ(copy.transform().localPosition(), Vec3(1, 2, 3));  // the template's local placement
    // The local position is kept and the anchor's is added: 100 + 1 = 101 along x.
    EXPECT_EQ(copy.transform().position(), Vec3(101, 2, 3));
    EXPECT_EQ(copy.tag(), "finish");
    SceneObject* copiedInner = copy.findChild("Inner");
    ASSERT_NE(copiedInner, nullptr);
    auto* copiedRoot = copy.findComponent<Probe>();
    ASSERT_NE(copiedRoot, nullptr);
    EXPECT_EQ(copiedRoot->label, "root");
    EXPECT_EQ(copiedRoot->other.get(), copiedInner);
    EXPECT_EQ(copiedRoot->others[0].get(), copiedInner);
    EXPECT_EQ(copiedRoot->others[1].get(), &outside);
    EXPECT_EQ(copiedRoot->partner.get(), copiedInner->findComponent<Probe>());
    EXPECT_EQ(copiedInner->findComponent<Probe>()->partner.get(), copiedRoot);
    EXPECT_TRUE(copiedRoot->hasWoken());
}
