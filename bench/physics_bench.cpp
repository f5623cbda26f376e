// A frame of the game's physics against Box2D's own step of the same world: 300 dynamic
// bodies stacked on the ground, 50 trigger volumes among them, nobody asleep. The frame is
// World::frame at 60 frames a second (two fixed steps with our bookkeeping: entry into the
// simulation, placement checks, forces, transform write-back, entry dispatch); the bare run
// calls b2World::Step twice on the simulation's own Box2D world.
//
// And the game's own levels: every level of both flows ridden by the bot, with the physics
// phase (every fixed step, whole) and Box2D's step inside it timed in the same ride.
#include <benchmark/benchmark.h>

#include "level_rides.h"
#include "ratio_main.h"

#include <box2d/box2d.h>

#include <memory>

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
                if ((c + r) % 2 == 0) o.addComponent<sb::BoxShape>().size = sb::Vec3(1);
                else o.addComponent<sb::CircleShape>().radius = 0.5f;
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

// A whole ride of level N (argument 0) in a flow (argument 1: 0 controller, 1 rider);
// phase_over_box2d is the time of the fixed steps over Box2D's step within them.
void BM_LevelPhysicsPhase(benchmark::State& state) {
    auto flow = state.range(1) ? app::LevelFlow::Rider : app::LevelFlow::Controller;
    double whole = 0, box2d = 0, steps = 0;
    for (auto _ : state) {
        auto world = sbbench::levelWorld(static_cast<int>(state.range(0)), flow);
        if (!world) return state.SkipWithError("no game content");
        auto& physics = sb::PhysicsSimulation::install(*world);
        physics.keepStepTimes(true);
        auto outcome = sbbench::rideToEnd(*world);
        if (!outcome || !outcome->finished) return state.SkipWithError("the bot did not finish the level");
        whole += physics.stepTimes().wholeSeconds;
        box2d += physics.stepTimes().box2dSeconds;
        steps += static_cast<double>(physics.stepTimes().steps);
    }
    state.counters["phase_over_box2d"] = whole / box2d;
    state.counters["box2d_us_per_step"] = box2d / steps * 1e6;
    state.SetLabel(sbbench::flowName(flow));
}
BENCHMARK(BM_LevelPhysicsPhase)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 20, 1), {0, 1}})
    ->ArgNames({"level", "rider_flow"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

SB_RATIO_AND_COUNTER_MAIN(({{"BM_PhysicsFrame", "BM_BareBox2dStep", 1.3}}),
                          ({{"BM_LevelPhysicsPhase", "phase_over_box2d", 1.15}}))
