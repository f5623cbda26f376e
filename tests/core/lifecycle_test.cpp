/*
 * Pins down the order in which a behaviour's hooks run and the frame each one falls in. Each Probe
 * writes lines such as "a:wake" to one shared journal, which the fixture empties before each test
 * and some tests empty again midway to see the later part alone. A scene's builder runs when its
 * load is carried out at the end of a frame, so a behaviour made there starts in the frame after.
 */
#include <gtest/gtest.h>

#include "support/probe.h"

using namespace sb;
using sbtest::journal;
using sbtest::Probe;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    World world;

    // The label is set after addComponent has returned, so a hook that ran inside addComponent
    // would be journalled without it. The tests therefore add probes in a scene builder or on a
    // switched-off object, where waking comes later.
    Probe& probeOn(SceneObject& o, std::string label) {
        auto& p = o.addComponent<Probe>();
        p.label = std::move(label);
        return p;
    }
};

TEST_F(Lifecycle, SceneLoadWakesAndEnablesEverythingBeforeAnyStart) {
    world.scenes().add("Level", [this](Scene& s) {
        auto& a = s.createObject("A");
        probeOn(a, "a");
        auto& b = s.createObject("B", &a);
        probeOn(b, "b");
        auto& hidden = s.createObject("Hidden");
        // Switched off before it gets its probe, so "hidden" must be missing from both lists
        // below: such a behaviour is not even woken.
        hidden.setSwitchedOn(false);
        probeOn(hidden, "hidden");
    });
    world.scenes().load("Level");
    world.frame(1.0 / 60);  // the load happens at the end of this frame
    // Labels are set after construction in the builder, so read what the journal says now.
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"a:wake", "a:enable", "b:wake", "b:enable"}));

    world.frame(1.0 / 60);
    // The frame goes hook by hook, not object by object: both starts, then both steps, then both
    // late calls, with a before b each time.
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"a:wake", "a:enable", "b:wake", "b:enable", "a:start", "b:start", "a:step",
                                                         "b:step", "a:late", "b:late"}));
}

TEST_F(Lifecycle, StartRunsOnceOnTheFrameAfterEnablingAndStepsFollow) {
    world.scenes().add("Level", [](Scene&) {});
    world.scenes().load("Level");
    world.frame(1.0 / 60);
    auto& o = world.createObject("Late");
    o.setSwitchedOn(false);
    auto& p = probeOn(o, "p");
    journal().clear();

    o.setSwitchedOn(true);  // mid-frame, between frames here
    // Switching on wakes and enables within the call, with no frame in between; start waits for
    // the next frame.
    EXPECT_EQ(sbtest::hooksOf("p"), (std::vector<std::string>{"wake", "enable"}));
    world.frame(1.0 / 60);
    EXPECT_EQ(sbtest::hooksOf("p"), (std::vector<std::string>{"wake", "enable", "start", "step", "late"}));

    journal().clear();
    // Off and on again between two frames still runs both hooks, but start is not repeated.
    p.setEnabled(false);
    p.setEnabled(true);
    world.frame(1.0 / 60);
    EXPECT_EQ(sbtest::hooksOf("p"), (std::vector<std::string>{"disable", "enable", "step", "late"}));
}

// A behaviour that turns another object on during its per-frame step.
class Activator : public Behaviour {
    SB_COMPONENT(Activator)
public:
    ObjectRef target;
    void onStep() override {
        // Without the switchedOn test "activating" would be journalled again in each later frame.
        if (target && !target->switchedOn()) {
            journal().add("activating");
            target->setSwitchedOn(true);
        }
    }
    static void describe(Describe<Activator>& d) { d.field("target", &Activator::target); }
};

TEST_F(Lifecycle, ActivationDuringAStepStartsOnTheNextFrame) {
    world.scenes().add("Level", [this](Scene& s) {
        auto& sleeper = s.createObject("Sleeper");
        sleeper.setSwitchedOn(false);
        probeOn(sleeper, "s");
        s.createObject("Switch").addComponent<Activator>().target = &sleeper;
    });
    world.scenes().load("Level");
    // The first frame ends with the load. In the second, Activator's step wakes and enables the
    // sleeper on the spot, yet the sleeper gets no start, step or late call until the third.
    world.frames(2);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"activating", "s:wake", "s:enable"}));
    world.frame(1.0 / 60);
    EXPECT_EQ(sbtest::hooksOf("s"), (std::vector<std::string>{"wake", "enable", "start", "step", "late"}));
}

TEST_F(Lifecycle, WakeHappensOnceEvenForADisabledBehaviourAndStartWaitsForEnable) {
    world.scenes().add("Level", [this](Scene& s) { probeOn(s.createObject("O"), "p").setEnabled(false); });
    world.scenes().load("Level");
    world.frames(3);
    EXPECT_EQ(sbtest::hooksOf("p"), (std::vector<std::string>{"wake"}));
    // The search finds the behaviour although it is disabled, since its object is on.
    world.findFirst<Probe>()->setEnabled(true);
    world.frames(2);
    EXPECT_EQ(sbtest::hooksOf("p"), (std::vector<std::string>{"wake", "enable", "start", "step", "late", "step", "late"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivatingDoesNotWakeAgain) {
    world.scenes().add("Level", [this](Scene& s) {
        auto& parent = s.createObject("Parent");
        probeOn(s.createObject("Child", &parent), "c");
    });
    world.scenes().load("Level");
    world.frames(2);
    SceneObject* parent = world.find("Parent");
    journal().clear();
    // The child's own switch is not touched: it goes off and on with its parent, and the list
    // shows neither a second wake nor a second start.
    parent->setSwitchedOn(false);
    EXPECT_FALSE(world.find("Child"));  // inactive objects are not found
    parent->setSwitchedOn(true);
    world.frame(1.0 / 60);
    EXPECT_EQ(sbtest::hooksOf("c"), (std::vector<std::string>{"disable", "enable", "step", "late"}));
}

TEST_F(Lifecycle, DestroyStopsCallsAtOnceAndFinishesAtTheEndOfTheFrame) {
    world.scenes().add("Level", [this](Scene& s) { probeOn(s.createObject("Doomed"), "d"); });
    world.scenes().load("Level");
    world.frames(2);
    Probe* p = world.findFirst<Probe>();
    Ref<Probe> ref = p;
    ObjectRef objectRef = &p->object();
    journal().clear();

    world.destroy(p->object());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(world.find("Doomed"), nullptr);
    EXPECT_TRUE(journal().lines.empty());  // final hooks come at the end of the frame
    world.frame(1.0 / 60);
    // The object gets no step or late call in its last frame; its enabled probe is disabled first
    // and then destroyed.
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"d:disable", "d:destroy"}));
}

}  // namespace
