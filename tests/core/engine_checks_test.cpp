// The engine's precondition checks: each misuse stops the run with the file, the line and
// a message that names the call, while the same calls used as intended go on.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <functional>
#include <limits>
#include <thread>

#include "physics/physics_fixture.h"
#include "support/probe.h"

using sbtest::Probe;

namespace {

// Shared base for the fixtures below, so that each of them inherits the skip and the death test
// style. The "threadsafe" style starts the test program afresh for each death test and runs the
// test again up to the dying statement, so the setup in front of an EXPECT_DEATH happens in the
// child process too.
class EngineChecks : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, and gtest then leaves the test body out. With the checks
        // compiled out the misuses would not abort, and each EXPECT_DEATH would fail.
        if (!SB_ENGINE_CHECKS) GTEST_SKIP() << "engine checks are off in this build";
        // Test programs run worker threads (task queues, held-back loads): fork alone is unsafe.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

// The expected text is a regular expression, hence the escaped dot and parentheses. The line
// number is matched as digits so that edits higher up in this file do not break the test. The
// failed condition follows the message as source text, "2 == 3", not as its value.
TEST_F(EngineChecks, AFailedCheckPrintsWhereAndWhyAndAborts) {
    EXPECT_DEATH(SB_EXPECT(2 == 3, "two is not three"),
                 "engine_checks_test\\.cpp:[0-9]+: engine check failed: two is not three \\(2 == 3\\)");
}

// Gives the StartRoutine row a routine to hand over; the check is about the calling thread, so the
// length of the wait does not matter.
sb::Routine waitASecond() { co_await sb::waitSeconds(1); }

// A world with a running scene, an object in it and a behaviour on the object.
struct Stage {
    // The world owns the object and the probe; the two pointers below only borrow them, and rows
    // that destroy one must not use its pointer afterwards.
    sb::World world;
    sb::SceneObject* object = nullptr;
    Probe* probe = nullptr;
    Stage() {
        world.scenes().add("Level", [](sb::Scene&) {});
        world.scenes().load("Level");
        // A load is carried out at the end of a frame, so one frame has to pass before
        // createObject; without it "Level" would not be running yet when the object is made.
        world.frame(1.0 / 60);
        object = &world.createObject("Thing");
        probe = &object->addComponent<Probe>();
    }
};

// One row of the thread table. The name becomes the last part of the test's name, so it must be
// unique in its table and made of letters, digits or underscores.
struct Misuse {
    const char* name;
    std::function<void(Stage&)> act;
    // Ends up inside a regular expression, so a dot, bracket or star in it would not be matched
    // literally; the colons in "World::find" are harmless.
    const char* says;  // what the failure message names
};

// gtest finds this by argument-dependent lookup, which is why it sits in the same namespace as the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const Misuse& m, std::ostream* os) { *os << m.name; }

// --- world and scene calls belong to the main thread

class FromAnotherThread : public EngineChecks, public ::testing::WithParamInterface<Misuse> {};

// The stage is built on the main thread, so the call under test is the one made off it. The dying
// block runs in a child process, which leaves the parent's stage untouched for the ordinary call
// at the end. That second call shows that the thread, not the call itself, is what the check
// objects to.
TEST_P(FromAnotherThread, StopsTheRun) {
    Stage stage;
    EXPECT_DEATH(
        {
            std::thread other([&] { GetParam().act(stage); });
            other.join();
        },
        std::string(GetParam().says) + " is for the main thread only");
    // The same call on the main thread is the ordinary case.
    GetParam().act(stage);
}

// The row's text and the shared ending make up the message: "World::createObject" becomes
// "World::createObject is for the main thread only". The row named CreateObject runs as
// Calls/FromAnotherThread.StopsTheRun/CreateObject. For addComponent the message names the
// function without its template argument.
INSTANTIATE_TEST_SUITE_P(
    Calls, FromAnotherThread,
    ::testing::Values(Misuse{"CreateObject", [](Stage& s) { s.world.createObject("Other"); }, "World::createObject"},
                      Misuse{"Destroy", [](Stage& s) { s.world.destroy(*s.object); }, "World::destroy"},
                      Misuse{"Clone", [](Stage& s) { s.world.cloneObject(*s.object); }, "World::cloneObject"},
                      Misuse{"SwitchOff", [](Stage& s) { s.object->setSwitchedOn(false); }, "SceneObject::setSwitchedOn"},
                      Misuse{"AddComponent", [](Stage& s) { s.object->addComponent<Probe>(); }, "SceneObject::addComponent"},
                      Misuse{"Schedule", [](Stage& s) { s.probe->schedule("Count", 1); }, "Component::schedule"},
                      Misuse{"StartRoutine", [](Stage& s) { s.probe->startRoutine(waitASecond()); }, "Component::startRoutine"},
                      Misuse{"LoadScene", [](Stage& s) { s.world.scenes().load("Level"); }, "SceneDirector::load"},
                      Misuse{"HeldBackLoad", [](Stage& s) { s.world.scenes().loadHeldBack("Level"); }, "SceneDirector::loadHeldBack"},
                      Misuse{"WritePrefs", [](Stage& s) { s.world.prefs().setInt("Coins", 1); }, "PreferenceStore::setInt"},
                      Misuse{"FindTagged", [](Stage& s) { s.world.findTagged("Player"); }, "World::findTagged"},
                      Misuse{"Find", [](Stage& s) { s.world.find("Thing"); }, "World::find"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- nothing changes the world while Box2D is inside its step

// Box2D asks its contact filter about new pairs from inside b2World::Step: the one place game
// code could reach while Box2D is busy.
struct ActDuringStep : b2ContactFilter {
    // Empty until a test fills it, so the filter can be installed during setup and do nothing yet.
    // Box2D may ask about more than one pair, or about a pair again, so it can run several times
    // in a step.
    std::function<void()> act;
    // Replaces Box2D's own category and mask test; returning true lets the pair have its contact.
    bool ShouldCollide(b2Fixture*, b2Fixture*) override {
        if (act) act();
        return true;
    }
};

// A falling box over a fixed one: their first step together pairs them.
struct Overlap : sbtest::PhysicsWorld {
    // The centres are 0.5 apart and both boxes get size 1, so they overlap before anything has
    // fallen and the first step already has a pair to ask about.
    sb::SceneObject& faller = object("Faller", {0, 0.5f, 0});
    sb::SceneObject& floor = object("Floor");
    ActDuringStep filter;
    Overlap() {
        // Only the faller gets a body. Box2D pairs two bodies only if at least one is dynamic, so
        // with both boxes fixed the filter would not be asked.
        body(faller);
        box(faller, sb::Vec3(1));
        box(floor, sb::Vec3(1));
        physics.box2d().SetContactFilter(&filter);
    }
    // The filter is a member and is destroyed before the PhysicsWorld base, which holds Box2D's
    // world. Taking it out first keeps Box2D from being left with a pointer to a dead filter.
    ~Overlap() { physics.box2d().SetContactFilter(nullptr); }
};

// The same shape as Misuse, but act is called by the contact filter in the middle of a step and
// gets the whole Overlap to work on.
struct StepMisuse {
    const char* name;
    std::function<void(Overlap&)> act;
    const char* says;
};

void PrintTo(const StepMisuse& m, std::ostream* os) { *os << m.name; }

class InsideAPhysicsStep : public EngineChecks, public ::testing::WithParamInterface<StepMisuse> {};

// The action is set after the Overlap is complete, so its own createObject and collider calls are
// not affected. The frame runs only in the child process, where the first question to the filter
// triggers the misuse.
TEST_P(InsideAPhysicsStep, StopsTheRun) {
    Overlap w;
    w.filter.act = [&] { GetParam().act(w); };
    EXPECT_DEATH(w.frames(1), std::string(GetParam().says) + " while Box2D is stepping");
}

// Some rows reach the check through a helper, and the message names the engine call underneath:
// AddCollider goes through box() but reports SceneObject::addComponent. The last row expects a
// sentence about a group of body settings in place of a function name, followed by the same ending
// about stepping.
INSTANTIATE_TEST_SUITE_P(
    Changes, InsideAPhysicsStep,
    ::testing::Values(StepMisuse{"CreateObject", [](Overlap& w) { w.world.createObject("Spark"); }, "World::createObject"},
                      StepMisuse{"Destroy", [](Overlap& w) { w.world.destroy(w.floor); }, "World::destroy"},
                      StepMisuse{"AddCollider", [](Overlap& w) { w.box(w.faller, sb::Vec3(2)); }, "SceneObject::addComponent"},
                      StepMisuse{"SwitchOff", [](Overlap& w) { w.faller.setSwitchedOn(false); }, "SceneObject::setSwitchedOn"},
                      StepMisuse{"DisableBody", [](Overlap& w) { w.faller.findComponent<sb::PhysicsBody>()->setEnabled(false); },
                                 "Component::setEnabled"},
                      StepMisuse{"LoadScene", [](Overlap& w) { w.world.scenes().reloadActive(); }, "SceneDirector::reloadActive"},
                      StepMisuse{"ChangeBodyMass", [](Overlap& w) { w.faller.findComponent<sb::PhysicsBody>()->setMass(2); },
                                 "Changing a physics body's kind, damping, mass or constraints"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the physics' own entry points refuse what the simulation cannot make sense of

struct PhysicsMisuse {
    const char* name;
    // The second world is there for the row that mixes two worlds; the other rows leave that
    // parameter unnamed.
    std::function<void(sbtest::PhysicsWorld&, sbtest::PhysicsWorld& other)> act;
    // Used by itself as the pattern to match; unlike in the two tables above, no shared ending is
    // added.
    const char* says;
};

void PrintTo(const PhysicsMisuse& m, std::ostream* os) { *os << m.name; }

class APhysicsEntryPoint : public EngineChecks, public ::testing::WithParamInterface<PhysicsMisuse> {};

TEST_P(APhysicsEntryPoint, StopsTheRun) {
    sbtest::PhysicsWorld w, other;
    // Two worlds exist side by side here, so the one the rows act on is made current explicitly
    // and does not depend on which was built last.
    w.world.makeCurrent();
    EXPECT_DEATH(GetParam().act(w, other), GetParam().says);
}

// Compares false with every number, itself included, so a plain range comparison does not reliably
// catch it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Calls, APhysicsEntryPoint,
                         ::testing::Values(PhysicsMisuse{"BodyOfAnotherWorld",
                                                         [](sbtest::PhysicsWorld& w, sbtest::PhysicsWorld& other) {
                                                             sb::PhysicsBody& b = w.body(w.object("Box"));
                                                             w.frames(1);
                                                             other.physics.attach(b);
                                                         },
                                                         "a body belongs to its own world's"},
                                           PhysicsMisuse{"RayFromNowhere",
                                                         [](sbtest::PhysicsWorld& w, sbtest::PhysicsWorld&) {
                                                             // Only the y of the start point is bad; one such
                                                             // coordinate is enough to refuse the ray.
                                                             w.physics.castRay({0, kNaN, 0}, {0, -10, 0});
                                                         },
                                                         "castRay needs finite end points"},
                                           PhysicsMisuse{"EndlessGravity",
                                                         [](sbtest::PhysicsWorld& w, sbtest::PhysicsWorld&) {
                                                             // Infinity, unlike NaN, still compares and adds like
                                                             // a very large number, so this row covers the other
                                                             // kind of value that is not finite.
                                                             w.physics.setGravity({0, -std::numeric_limits<float>::infinity(), 0});
                                                         },
                                                         "setGravity needs finite gravity"},
                                           PhysicsMisuse{"NoIterations",
                                                         [](sbtest::PhysicsWorld& w, sbtest::PhysicsWorld&) {
                                                             // Only the velocity count is set to zero, which
                                                             // shows that one missing kind of iteration is
                                                             // enough. The frame is what makes the physics step
                                                             // with it.
                                                             w.physics.velocityIterations = 0;
                                                             w.frames(1);
                                                         },
                                                         "at least one velocity and one position iteration"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The filter does run inside the step, so the table above tests what it says.
TEST_F(EngineChecks, TheContactFilterRunsInsideTheStep) {
    Overlap w;
    int asked = 0;
    w.filter.act = [&] { ++asked; };
    w.frames(1);
    // More than zero is all that matters: how often Box2D asks about the pair is its own affair.
    EXPECT_GT(asked, 0);
}

// --- a reference that reads absent cannot be dereferenced

struct AbsentReference {
    // One row of the table of bad dereferences. The type is put between "Ref<" and ">", so it must
    // be written with its namespace, as the message has it.
    const char* name;
    std::function<void(Stage&)> act;  // leaves a reference absent, then dereferences it
    const char* type;
};

void PrintTo(const AbsentReference& r, std::ostream* os) { *os << r.name; }

class DereferencingAnAbsentReference : public EngineChecks, public ::testing::WithParamInterface<AbsentReference> {};

// An ObjectRef is reported by the type it refers to: the first row expects "dereferenced an absent
// Ref<sb::SceneObject>".
TEST_P(DereferencingAnAbsentReference, StopsTheRunNamingTheType) {
    Stage stage;
    EXPECT_DEATH(GetParam().act(stage), std::string("dereferenced an absent Ref<") + GetParam().type + ">");
}

// Read as absent, the same references only test false and give null.
TEST_F(EngineChecks, AbsentReferencesStillReadAsAbsent) {
    Stage stage;
    // Both references are taken while their targets live, and the third is never set. Destroying
    // the object must empty the first two at once, the component's along with the object's, since
    // no frame runs before they are read.
    sb::ObjectRef object = stage.object;
    sb::Ref<Probe> probe = stage.probe;
    sb::ObjectRef never;
    stage.world.destroy(*stage.object);
    EXPECT_FALSE(object);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(never);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(probe.get(), nullptr);
    EXPECT_EQ(never.get(), nullptr);
}

// Between them the rows cover the arrow and the star, objects and components, and three ways to be
// absent: never set, destroyed itself, or a component gone with its object.
INSTANTIATE_TEST_SUITE_P(Refs, DereferencingAnAbsentReference,
                         ::testing::Values(AbsentReference{"DestroyedObjectArrow",
                                                           [](Stage& s) {
                                                               sb::ObjectRef ref = s.object;
                                                               s.world.destroy(*s.object);
                                                               (void)ref->name();
                                                           },
                                                           "sb::SceneObject"},
                                           AbsentReference{"UnsetObjectStar",
                                                           [](Stage&) {
                                                               sb::ObjectRef ref;
                                                               (void)(*ref).name();
                                                           },
                                                           "sb::SceneObject"},
                                           AbsentReference{"DestroyedComponent",
                                                           [](Stage& s) {
                                                               sb::Ref<Probe> ref = s.probe;
                                                               // Destroys the component alone; its object stays in
                                                               // the world, so the absence comes from the component
                                                               // itself.
                                                               s.world.destroy(*s.probe);
                                                               ref->Count();
                                                           },
                                                           "sbtest::Probe"},
                                           AbsentReference{"ComponentOfADestroyedObject",
                                                           [](Stage& s) {
                                                               sb::Ref<Probe> ref = s.probe;
                                                               s.world.destroy(*s.object);
                                                               (void)(*ref).counter;
                                                           },
                                                           "sbtest::Probe"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
