/*
 * Checks when routines get their steps and when they end, by comparing one shared log of steps
 * with the exact order expected. The fixture loads a scene with two objects, A and B, that carry a
 * Stepper apiece. Starting a routine runs it at once up to its first wait, so its entry 0 is
 * logged before the next frame; later entries come from the frames the test runs. The hooks act
 * and late change the world in the middle of a frame, which is where the order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/routine_scheduler.h"

using namespace sb;

namespace {

constexpr double kStep = 1.0 / 60;

// One log for all Steppers, so the order between owners shows, and entries outlast a destroyed
// component. Being static it also outlasts a test, which is why SetUp clears it.
std::vector<std::string>& steps() {
    static std::vector<std::string> s;
    return s;
}

// Each routine logs "<name><n>" per step; `act` runs after a step to poke the world.
class Stepper : public Behaviour {
    SB_COMPONENT(Stepper)
public:
    std::function<void(int)> act;
    std::function<void()> late;
    // The name is taken by value: the coroutine keeps its own copy across waits, where a reference
    // to the caller's temporary string would dangle after the first one.
    Routine Steps(std::string name, int count = 100) {
        for (int i = 0; i < count; ++i) {
            steps().push_back(name + std::to_string(i));
            if (act) act(i);
            co_await nextFrame();
        }
    }
    Routine Throws() {
        steps().push_back("throws");
        co_await nextFrame();
        throw std::runtime_error("boom");
    }
    void onLateStep() override {
        if (late) std::exchange(late, nullptr)();
    }
    static void describe(Describe<Stepper>&) {}
};

class Routines : public ::testing::Test {
protected:
    World world;
    Stepper* a = nullptr;
    Stepper* b = nullptr;
    void SetUp() override {
        steps().clear();
        world.scenes().add("T", [](Scene& s) {
            s.createObject("A").addComponent<Stepper>();
            s.createObject("B").addComponent<Stepper>();
        });
        world.scenes().load("T");
        world.frames(2);
        a = world.find("A")->findComponent<Stepper>();
        b = world.find("B")->findComponent<Stepper>();
        ASSERT_TRUE(a && b);
    }
};

TEST_F(Routines, AnOwnerDeactivatedEarlierInThePassGetsNoFurtherStep) {
    a->startRoutine(a->Steps("a", 3));
    b->startRoutine(b->Steps("b", 3));
    // b1 is due in the same pass as a1, but a1 switches b off before b's turn.
    a->act = [this](int i) {
        if (i == 1) b->object().setSwitchedOn(false);
    };
    world.frames(4);
    EXPECT_EQ(steps(), (std::vector<std::string>{"a0", "b0", "a1", "a2"}));
}

TEST_F(Routines, OnlyTheRoutinesFromBeforeADeactivationEnd) {
    b->startRoutine(b->Steps("old"));
    world.frame(kStep);
    b->object().setSwitchedOn(false);
    // Switching back on does not revive the old routine: it was ended, not suspended.
    b->object().setSwitchedOn(true);
    b->startRoutine(b->Steps("new"));
    world.frames(2);
    EXPECT_EQ(steps(), (std::vector<std::string>{"old0", "old1", "new0", "new1", "new2"}));
}

TEST_F(Routines, ARoutineThatTakesItsOwnObjectOutOfPlayEndsThere) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        steps().clear();
        Stepper* s = &world.createObject(destroy ? "D" : "E").addComponent<Stepper>();
        s->act = [s, destroy](int i) {
            if (i != 1) return;
            if (destroy)
                s->world().destroy(s->object());
            else
                s->object().setSwitchedOn(false);
        };
        s->startRoutine(s->Steps("s"));
        world.frames(4);
        // After destruction s may dangle, so the deactivated case alone touches it again.
        if (!destroy) s->object().setSwitchedOn(true);
        world.frames(2);
        EXPECT_EQ(steps(), (std::vector<std::string>{"s0", "s1"}));
    }
}

TEST_F(Routines, ADestroyedOwnersRoutinesEndAndANewOwnerRunsItsOwn) {
    b->startRoutine(b->Steps("b"));
    // Set before a starts, because step 0 runs inside startRoutine.
    a->act = [this](int i) {
        if (i == 0) world.destroy(*b);  // the component alone, freed at the end of the frame
    };
    a->startRoutine(a->Steps("a", 1));
    world.frames(3);
    // A new component, possibly where the freed one was, gets its own routines.
    auto& fresh = world.find("B")->addComponent<Stepper>();
    fresh.startRoutine(fresh.Steps("c", 2));
    world.frames(3);
    EXPECT_EQ(steps(), (std::vector<std::string>{"b0", "a0", "c0", "c1"}));
}

TEST_F(Routines, StartedDuringThePassOrAfterItTheyResumeNextFrame) {
    a->act = [this](int i) {
        if (i == 1) b->startRoutine(b->Steps("inner", 2));
    };
    a->startRoutine(a->Steps("a", 3));
    world.frame(kStep);
    EXPECT_EQ(steps(), (std::vector<std::string>{"a0", "a1", "inner0"}));
    world.frame(kStep);
    EXPECT_EQ(steps(), (std::vector<std::string>{"a0", "a1", "inner0", "a2", "inner1"}));

    steps().clear();
    b->late = [this] { b->startRoutine(b->Steps("late", 2)); };
    world.frame(kStep);
    EXPECT_EQ(steps(), (std::vector<std::string>{"late0"}));
    world.frame(kStep);
    EXPECT_EQ(steps(), (std::vector<std::string>{"late0", "late1"}));
}

TEST_F(Routines, StoppingFromInsideAStepEndsEveryRoutineOfThatOwner) {
    a->startRoutine(a->Steps("x"));
    a->startRoutine(a->Steps("y"));
    // x is still running when it stops itself; y, due later in the same pass, loses its y1.
    a->act = [this](int i) {
        if (i == 1) a->stopAllRoutines();
    };
    world.frames(3);
    EXPECT_EQ(steps(), (std::vector<std::string>{"x0", "y0", "x1"}));
    EXPECT_EQ(sb::WorldTestAccess::routines(world).size(), 0u);
}

TEST_F(Routines, AFailingRoutineIsReportedAndEndsAlone) {
    CapturedLog log;
    a->startRoutine(a->Throws());
    b->startRoutine(b->Steps("b", 3));
    // b needs the third frame to leave its loop: b0 comes at the start, b1 and b2 in two frames,
    // and the next resumption ends it, so the scheduler is empty.
    world.frames(3);
    EXPECT_TRUE(log.containsError("Routine of Stepper failed: boom"));
    EXPECT_EQ(steps(), (std::vector<std::string>{"throws", "b0", "b1", "b2"}));
    EXPECT_EQ(sb::WorldTestAccess::routines(world).size(), 0u);
}

}  // namespace
