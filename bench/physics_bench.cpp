// A frame of the game's physics against Box2D's own step of the same world: 300 dynamic
// bodies stacked on the ground, 50 trigger volumes among them, nobody asleep. The frame is
// World::frame at 60 frames a second (two fixed steps with our bookkeeping: entry into the
// simulation, placement checks, forces, transform write-back, entry dispatch); the bare run
// calls b2World::Step twice on the simulation's own Box2D world.
//
// And the game's own levels: every level of both flows ridden by the bot, with the physics
// phase (every fixed step, whole) and Box2D's step inside it timed on the same steps.
#include <benchmark/benchmark.h>

#include "level_rides.h"
#include "ratio_main.h"

#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace {

struct StackedWorld {
    sb::World world;
    sb::PhysicsSimulation& physics = sb::PhysicsSimulation::install(world);

    StackedWorld() {
        auto& ground = world.createObject("Ground");
        auto& line = ground.addComponent<sb::PolylineShape>();
        line.points = {{0, 0, -60}, {0, 0, 60}};
        // 30 columns of 10 bodies, boxes and circles in turn.
        for (int c = 0; c < 30; ++c) {
            for (int r = 0; r < 10; ++r) {
                auto& o = world.createObject("Body");
                o.transform().setPosition({0, 0.5f + 1.05f * static_cast<float>(r), -45.0f + 3.0f * static_cast<float>(c)});
                auto& b = o.addComponent<sb::PhysicsBody>();
                b.canSleep = false;
                if ((c + r) % 2 == 0)
                    o.addComponent<sb::BoxShape>().size = sb::Vec3(1);
                else
                    o.addComponent<sb::CircleShape>().radius = 0.5f;
            }
        }
        // 50 trigger volumes, each overlapping part of a column.
        for (int i = 0; i < 50; ++i) {
            auto& v = world.createObject("Zone");
            v.setTag("checkpoint");
            v.transform().setPosition({0, 2.0f + static_cast<float>(i % 5) * 1.5f, -45.0f + 1.8f * static_cast<float>(i)});
            auto& s = v.addComponent<sb::BoxShape>();
            s.size = {2, 2, 1.5f};
            s.isTrigger = true;
        }
        world.advance(2.0);  // settle the stacks
    }
};

void BM_PhysicsFrame(benchmark::State& state) {
    StackedWorld w;
    for (auto _ : state) w.world.frame(1.0 / 60.0);
    state.counters["steps"] = static_cast<double>(w.physics.stepCount());
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

void BM_BareBox2dStep(benchmark::State& state) {
    StackedWorld w;
    b2World& b2 = w.physics.box2d();
    for (auto _ : state) {
        b2.Step(1.0f / 120, w.physics.velocityIterations, w.physics.positionIterations);
        b2.Step(1.0f / 120, w.physics.velocityIterations, w.physics.positionIterations);
    }
}
BENCHMARK(BM_BareBox2dStep)->Unit(benchmark::kMicrosecond);

// The wall time between two clock reads with nothing between them: what each timed step's
// figure holds of its own two reads (from the first's sample to the second's). The median of
// a run of reads.
double clockReadSeconds() {
    using Clock = std::chrono::steady_clock;
    std::vector<double> gaps(2001);
    Clock::time_point before = Clock::now();
    for (double& g : gaps) {
        Clock::time_point now = Clock::now();
        g = std::chrono::duration<double>(now - before).count();
        before = now;
    }
    return sbbench::median(std::move(gaps));
}

// Whole rides of level N (argument 0) in a flow (argument 1: 0 controller, 1 rider), after one
// untimed ride. An iteration rides the level twice, the same ride to the bit: each step is timed whole in one
// ride and for Box2D's step alone in the other (PhysicsSimulation::timeSteps), two clock reads
// each time, so neither figure holds the other's reads and both cover every step. The cost of
// one read (clockReadSeconds) is taken off each timed step. phase_over_box2d is the one over
// the other, box2d_us_per_step Box2D's step.
void BM_LevelPhysicsPhase(benchmark::State& state) {
    using Timing = sb::PhysicsSimulation::StepTiming;
    auto flow = state.range(1) ? app::LevelFlow::Rider : app::LevelFlow::Controller;
    double whole = 0, box2d = 0, wholeSteps = 0, box2dSteps = 0;
    std::vector<double> clockReads;
    // One ride untimed first: the process's first ride of a level meets fresh memory (page
    // faults in whatever the game makes as it rides, entry handlers included) that the second
    // does not, and that cost landed on the first timed ride's steps alone, whichever way each
    // was timed.
    {
        auto world = sbbench::levelWorld(static_cast<int>(state.range(0)), flow);
        if (!world) return state.SkipWithError("no game content");
        sb::PhysicsSimulation::install(*world);
        if (!sbbench::rideToEnd(*world)) return state.SkipWithError("the bot did not finish the level");
    }
    for (auto _ : state) {
        sb::PhysicsSimulation::StepTimes times[2];
        for (Timing timing : {Timing::Pattern, Timing::FlippedPattern}) {
            auto world = sbbench::levelWorld(static_cast<int>(state.range(0)), flow);
            if (!world) return state.SkipWithError("no game content");
            auto& physics = sb::PhysicsSimulation::install(*world);
            physics.timeSteps(timing);
            auto outcome = sbbench::rideToEnd(*world);
            if (!outcome || !outcome->finished) return state.SkipWithError("the bot did not finish the level");
            times[timing == Timing::FlippedPattern] = physics.stepTimes();
        }
        if (times[0].wholeSteps + times[0].box2dSteps != times[1].wholeSteps + times[1].box2dSteps)
            return state.SkipWithError("the two rides of the level took different steps");
        double read = clockReadSeconds();
        clockReads.push_back(read);
        for (const auto& t : times) {
            whole += t.wholeSeconds - read * static_cast<double>(t.wholeSteps);
            box2d += t.box2dSeconds - read * static_cast<double>(t.box2dSteps);
            wholeSteps += static_cast<double>(t.wholeSteps);
            box2dSteps += static_cast<double>(t.box2dSteps);
        }
    }
    state.counters["phase_over_box2d"] = (whole / wholeSteps) / (box2d / box2dSteps);
    state.counters["box2d_us_per_step"] = box2d / box2dSteps * 1e6;
    state.counters["clock_read_ns"] = sbbench::median(clockReads) * 1e9;
    state.SetLabel(sbbench::flowName(flow));
}
BENCHMARK(BM_LevelPhysicsPhase)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 20, 1), {0, 1}})
    ->ArgNames({"level", "rider_flow"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

SB_RATIO_AND_COUNTER_MAIN(({{"BM_PhysicsFrame", "BM_BareBox2dStep", 1.3}}), ({{"BM_LevelPhysicsPhase", "phase_over_box2d", 1.15}}))
