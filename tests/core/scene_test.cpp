/*
 * Checks that scene loads are requests carried out in a later frame, and what survives, disappears
 * or stays when they succeed or fail. The fixture registers three scenes with builder callbacks;
 * tests request a load, run frames, then look at the active name and at which objects can be
 * found. Registry claims a static reference when it wakes, which shows whether an old scene's
 * instance reads as absent once the new scene has taken over.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/probe.h"

using namespace sb;
using sbtest::journal;
using sbtest::Probe;

namespace {

constexpr double kStep = 1.0 / 60;

// Claims a process-wide instance, the way the game's registries do.
class Registry : public Behaviour {
    SB_COMPONENT(Registry)
public:
    // Shared by all worlds and tests, so it is read only after a test has loaded a scene and run a
    // frame.
    static inline Ref<Registry> instance;
    std::string sceneName;
    void onWake() override { instance = this; }
    void GoTo() {
        world().scenes().load("Second");
        // Written straight after the request, so the journal tells which scene was still active
        // when load returned.
        journal().add("GoTo returned in " + world().scenes().activeName());
    }
    // Registers the name under which call("GoTo") finds the method.
    static void describe(Describe<Registry>& d) { d.op("GoTo", &Registry::GoTo); }
};

class Scenes : public ::testing::Test {
protected:
    World world;
    void SetUp() override {
        journal().clear();
        // The order of the add calls fixes the build indices: First is 0, Second is 1 and MainMenu
        // is 2. Tests below rely on the last two.
        world.scenes().add("First", [](Scene& s) { s.createObject("R1").addComponent<Registry>().sceneName = "First"; });
        world.scenes().add("Second", [](Scene& s) {
            s.createObject("R2").addComponent<Registry>().sceneName = "Second";
            s.createObject("Marker").setTag("marker");
        });
        world.scenes().add("MainMenu", [](Scene& s) { s.createObject("Menu"); });
    }
};

TEST_F(Scenes, DestroyedInstanceReadsAbsentAndTheNewSceneClaimsIt) {
    world.scenes().load("First");
    world.frame(kStep);
    ASSERT_TRUE(Registry::instance);
    EXPECT_EQ(Registry::instance->sceneName, "First");
    // A copy is needed because the new scene overwrites instance. The copy still refers to the
    // first object and so shows that it is gone.
    Ref<Registry> old = Registry::instance;

    world.scenes().load("Second");
    world.frame(kStep);
    EXPECT_FALSE(old);
    ASSERT_TRUE(Registry::instance);
    EXPECT_EQ(Registry::instance->sceneName, "Second");
    EXPECT_NE(world.findTagged("marker"), nullptr);
}

TEST_F(Scenes, LoadRequestedInsideAnOperationHappensAfterItReturns) {
    world.scenes().load("First");
    world.frame(kStep);
    Registry::instance->call("GoTo");
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"GoTo returned in First"}));
    EXPECT_EQ(world.scenes().activeName(), "First");
    world.frame(kStep);
    EXPECT_EQ(world.scenes().activeName(), "Second");
}

TEST_F(Scenes, NamesMatchWithoutRegardToLetterCase) {
    EXPECT_EQ(world.scenes().buildIndexOf("MainMenu"), world.scenes().buildIndexOf("mainmenu"));
    EXPECT_EQ(world.scenes().buildIndexOf("MAINMENU"), 2);
    world.scenes().load("mainmenu");
    world.frame(kStep);
    // The active name is the registered spelling, not the one passed to load.
    EXPECT_EQ(world.scenes().activeName(), "MainMenu");
    EXPECT_NE(world.find("Menu"), nullptr);

    CapturedLog log;
    // An unknown name is refused and logged by the call itself, with no frame in between.
    EXPECT_FALSE(world.scenes().load("Nowhere"));
    EXPECT_TRUE(log.containsError("Scene 'Nowhere' is not in the build list"));
}

TEST_F(Scenes, HeldBackLoadStopsAtNinetyPercentUntilPermitted) {
    world.scenes().load("First");
    world.frame(kStep);
    auto load = world.scenes().loadHeldBack("second");
    EXPECT_FLOAT_EQ(load->progress(), 0);
    // However many frames pass, progress stays at 0.9 and the old scene keeps running until the
    // switch is permitted.
    world.frames(30);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->finished());
    EXPECT_EQ(world.scenes().activeName(), "First");

    load->permitSwitch();
    // Preparation is already complete, so a single frame is enough for the switch.
    world.frame(kStep);
    EXPECT_TRUE(load->finished());
    EXPECT_FLOAT_EQ(load->progress(), 1);
    EXPECT_EQ(world.scenes().activeName(), "Second");
}

TEST_F(Scenes, HeldBackLoadPreparedOnAWorkerThread) {
    world.scenes().setBackgroundPreparation(true);
    world.scenes().load("First");
    world.frame(kStep);
    auto load = world.scenes().loadHeldBack("Second");
    // The worker advances in real time, not by frame count, so each round sleeps a millisecond.
    // The limit of 5000 rounds keeps a stuck load from hanging the test; the check after the loop
    // fails instead.
    for (int i = 0; i < 5000 && load->progress() < 0.9f; ++i) {
        world.frame(kStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    load->permitSwitch();
    world.frame(kStep);
    EXPECT_TRUE(load->finished());
    EXPECT_EQ(world.scenes().activeName(), "Second");
}

TEST_F(Scenes, UnloadDestroysAllButSurvivors) {
    world.scenes().load("First");
    world.frame(kStep);
    auto& keeper = world.createObject("Keeper");
    keeper.addComponent<Probe>().label = "keeper";
    world.keepAcrossLoads(keeper);
    world.createObject("Temp");

    world.scenes().load("Second");
    world.frame(kStep);
    EXPECT_NE(world.find("Keeper"), nullptr);
    EXPECT_EQ(world.find("Temp"), nullptr);
    // Finding the name alone could not rule out a destroyed keeper; the journal shows that its
    // component got no destroy call.
    EXPECT_EQ(journal().count("keeper:destroy"), 0);

    // The keeper was marked once and must outlast a second load as well, here of the scene that is
    // already active.
    world.scenes().reloadActive();
    world.frame(kStep);
    EXPECT_EQ(world.scenes().activeBuildIndex(), 1);
    EXPECT_NE(world.find("Keeper"), nullptr);
}

TEST_F(Scenes, BuildFailureKeepsTheRunningScene) {
    world.scenes().add("Broken", [](Scene& s) {
        s.createObject("Half");
        // Thrown after Half was created, so the test can see that the objects of an unfinished
        // build are discarded too.
        throw std::runtime_error("bad data");
    });
    world.scenes().load("First");
    world.frame(kStep);
    CapturedLog log;
    world.scenes().load("Broken");
    world.frame(kStep);
    EXPECT_EQ(world.scenes().activeName(), "First");
    EXPECT_TRUE(log.containsError("Scene 'Broken' could not be built: bad data"));
    EXPECT_EQ(world.find("Half"), nullptr);

    // Held back, the refused load never reports done.
    log.clear();
    auto load = world.scenes().loadHeldBack("Broken");
    // Permission is given before any frame runs, so the load stays unfinished because the build
    // failed, not because it is held back.
    load->permitSwitch();
    world.frames(3);
    EXPECT_TRUE(log.containsError("Scene 'Broken' could not be built: bad data"));
    EXPECT_FALSE(load->finished());
    EXPECT_LT(load->progress(), 1.0f);
    EXPECT_EQ(world.scenes().activeName(), "First");
}

}  // namespace
