/*
 * Tests how time reaches delayed calls, routines and fixed steps: these follow game time, which
 * the time scale slows or stops, while a real-time wait goes on regardless. Timer records what
 * happened to it as a counter, a real time and a list of steps, and the tests advance a World by
 * seconds or frames and read these back. The fixture runs one frame after asking for its scene,
 * before it looks the Timer up. The two tests that loop over cases build a World per case, so
 * scale and clock start afresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "support/probe.h"

using namespace sb;

namespace {

constexpr double kStep = 1.0 / 60;

class Timer : public Behaviour {
    SB_COMPONENT(Timer)
public:
    int fired = 0;
    double firedAtReal = -1;
    std::vector<std::string> steps;
    void Fire() {
        ++fired;
        firedAtReal = world().realTime();
    }
    void FireAndStop() {
        ++fired;
        cancelScheduled("FireAndStop");
    }
    // schedule finds operations by these names; one not registered here is reported as an error.
    static void describe(Describe<Timer>& d) {
        d.op("Fire", &Timer::Fire);
        d.op("FireAndStop", &Timer::FireAndStop);
    }

    // The second wait starts when the first has ended, so the real seconds count from that frame
    // and not from the start of the routine.
    Routine Waits(double game, double real) {
        steps.push_back("begin");
        co_await waitSeconds(game);
        steps.push_back("after game wait");
        co_await waitRealSeconds(real);
        steps.push_back("after real wait");
        co_await nextFrame();
        steps.push_back("next frame");
    }
    Routine Ticker(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back(name + std::to_string(i));
            co_await nextFrame();
        }
    }
};

class Timing : public ::testing::Test {
protected:
    World world;
    Timer* timer = nullptr;
    void SetUp() override {
        world.scenes().add("Test", [](Scene& s) { s.createObject("Timer").addComponent<Timer>(); });
        world.scenes().load("Test");
        world.frame(kStep);
        timer = world.findFirst<Timer>();
    }
};

TEST_F(Timing, DelayedCallCountsGameTime) {
    struct Case {
        double scale, delay, expectedReal;
    };
    // Expected real time is delay divided by scale: 2 / 0.8 = 2.5 s, and 0.0001 / 0.0001 = 1 s.
    for (Case c : {Case{1, 2, 2}, Case{0.8, 2, 2.5}, Case{0.0001, 0.0001, 1}}) {
        SCOPED_TRACE(c.scale);
        World w;
        w.scenes().add("T", [](Scene& s) { s.createObject("Timer").addComponent<Timer>(); });
        w.scenes().load("T");
        w.frame(kStep);
        Timer* t = w.findFirst<Timer>();
        w.setTimeScale(c.scale);
        w.frame(kStep);  // the new scale applies from this frame on
        double start = w.realTime();
        t->schedule("Fire", c.delay);
        // Rounded, because the quotient may fall just short of a whole number and a plain cast
        // would lose a frame. For 2.5 s it is 150: nothing after 149 frames, the call in the
        // 150th.
        int frames = static_cast<int>(std::llround(c.expectedReal / kStep));
        w.frames(frames - 1);
        EXPECT_EQ(t->fired, 0);
        w.frame(kStep);
        EXPECT_EQ(t->fired, 1);
        EXPECT_NEAR(t->firedAtReal - start, c.expectedReal, 1e-9);
    }
}

TEST_F(Timing, NothingComesDueAtTimeScaleZero) {
    world.setTimeScale(0);
    timer->schedule("Fire", 0.5);
    world.advance(30);
    EXPECT_EQ(timer->fired, 0);
    world.setTimeScale(1);
    world.advance(0.6);
    EXPECT_EQ(timer->fired, 1);
}

TEST_F(Timing, RepeatingCallsAndCancelling) {
    timer->scheduleRepeating("Fire", 1, 0.5);
    world.advance(2.01);  // 1, 1.5, 2
    EXPECT_EQ(timer->fired, 3);
    EXPECT_TRUE(timer->isScheduled("Fire"));
    timer->cancelScheduled("Fire");
    world.advance(2);
    EXPECT_EQ(timer->fired, 3);
    EXPECT_FALSE(timer->isScheduled("Fire"));

    timer->scheduleRepeating("FireAndStop", 0.1, 0.1);  // cancels itself from inside
    // One call takes the count from 3 to 4, though a second has room for about ten.
    world.advance(1);
    EXPECT_EQ(timer->fired, 4);
}

TEST_F(Timing, DelayedCallsOutliveDeactivationButNotDestruction) {
    timer->schedule("Fire", 1);
    timer->object().setSwitchedOn(false);
    world.advance(1.1);
    EXPECT_EQ(timer->fired, 1);

    timer->object().setSwitchedOn(true);
    timer->schedule("Fire", 1);
    // From here on the pointer must not be used; the lookup at the end goes through the world
    // instead.
    world.destroy(timer->object());
    world.advance(2);  // the timer is gone: nothing may touch it
    EXPECT_EQ(world.findFirst<Timer>(), nullptr);
}

TEST_F(Timing, UnknownOperationNamesAreReported) {
    CapturedLog log;
    timer->schedule("Missing", 1);
    // No frame has run: the name is checked when scheduling, not when the call is due.
    EXPECT_TRUE(log.containsError("Trying to schedule Timer.Missing, which has no such operation"));
}

TEST_F(Timing, RoutineWaitsInGameTimeThenRealTime) {
    timer->startRoutine(timer->Waits(1, 2));
    EXPECT_EQ(timer->steps, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
    world.advance(0.9);
    EXPECT_EQ(timer->steps.size(), 1u);
    world.advance(0.2);
    EXPECT_EQ(timer->steps.back(), "after game wait");
    world.setTimeScale(0);  // real-time waits still end
    world.advance(1.5);     // 1.6 of the 2 real seconds
    EXPECT_EQ(timer->steps.back(), "after game wait");
    // The real wait began about 1.0 s in; 0.1 + 1.5 + 0.5 s passes its 2 s and leaves frames for
    // the last step.
    world.advance(0.5);
    EXPECT_EQ(timer->steps, (std::vector<std::string>{"begin", "after game wait", "after real wait", "next frame"}));
}

TEST_F(Timing, GameTimeWaitNeverEndsAtTimeScaleZero) {
    world.setTimeScale(0);
    // Puts scale 0 into force before the wait begins.
    world.frame(kStep);
    timer->startRoutine(timer->Waits(0.5, 0));
    world.advance(20);
    EXPECT_EQ(timer->steps, (std::vector<std::string>{"begin"}));
}

TEST_F(Timing, SeveralRoutinesRunSideBySide) {
    timer->startRoutine(timer->Ticker("a", 2));
    timer->startRoutine(timer->Ticker("b", 2));
    world.frames(3);
    EXPECT_EQ(timer->steps, (std::vector<std::string>{"a0", "b0", "a1", "b1"}));
}

TEST_F(Timing, RoutineEndsWithoutAnotherStepWhenItsObjectGoesAway) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        World w;
        w.scenes().add("T", [](Scene& s) { s.createObject("Timer").addComponent<Timer>(); });
        w.scenes().load("T");
        w.frame(kStep);
        Timer* t = w.findFirst<Timer>();
        t->startRoutine(t->Waits(1, 0));
        w.advance(0.5);
        // A copy, since the timer's own list may be gone after the destruction.
        auto seen = t->steps;
        if (destroy) {
            w.destroy(t->object());
            w.advance(2);
        } else {
            t->object().setSwitchedOn(false);
            w.advance(0.2);
            t->object().setSwitchedOn(true);  // back before the wait would end: still over
            w.advance(2);
            EXPECT_EQ(t->steps, seen);
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"begin"}));
    }
}

// Work that ends when the test says so, to show that a routine stays parked until finished() turns
// true.
struct ManualOperation : PendingWork {
    bool done = false;
    bool finished() const override { return done; }
};

class Waiter : public Behaviour {
    SB_COMPONENT(Waiter)
public:
    bool finished = false;
    // Taken by value, so the suspended coroutine holds a share and the operation cannot be freed
    // under it.
    Routine Run(std::shared_ptr<ManualOperation> op) {
        co_await op;
        finished = true;
    }
    static void describe(Describe<Waiter>&) {}
};

TEST_F(Timing, RoutineAwaitsAnAsynchronousOperation) {
    auto op = std::make_shared<ManualOperation>();
    auto& w = timer->object().addComponent<Waiter>();
    w.startRoutine(w.Run(op));
    world.frames(5);
    EXPECT_FALSE(w.finished);
    op->done = true;
    world.frame(kStep);
    EXPECT_TRUE(w.finished);
}

TEST(Clock, FixedStepsFollowGameTime) {
    struct Counter : FrameSystem {
        int steps = 0;
        void fixedStep(double) override { ++steps; }
    };
    World w;
    auto& c = w.addSystem(std::make_unique<Counter>());
    w.advance(1);
    // There are 120 fixed steps per game second; at scale 0.8 that makes 96, give or take one that
    // falls on the edge.
    EXPECT_EQ(c.steps, 120);
    w.setTimeScale(0.8);
    c.steps = 0;
    w.advance(1);
    EXPECT_NEAR(c.steps, 96, 1);
    w.setTimeScale(0);
    c.steps = 0;
    w.advance(1);
    EXPECT_EQ(c.steps, 0);
    w.setTimeScale(1);
    c.steps = 0;
    // At 120 a second, 5 s would be 600 steps without a limit.
    w.frame(5.0);  // a stalled frame is clamped and bounded
    EXPECT_LE(c.steps, World::kMaxFixedStepsPerFrame);
}

}  // namespace
