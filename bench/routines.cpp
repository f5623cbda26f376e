// 10,000 live routines resumed each frame against 10,000 plain callbacks.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/routine_scheduler.h"
#include "ratio_main.h"

namespace {

constexpr int kRoutines = 10000;
constexpr int kOwners = 1000;

class Runner : public sb::Behaviour {
    SB_COMPONENT(Runner)
public:
    std::uint64_t steps = 0;
    sb::Routine Loop() {
        for (;;) {
            ++steps;
            co_await sb::nextFrame();
        }
    }
    static void describe(sb::Describe<Runner>&) {}
};

struct Bench {
    sb::World world;
    std::vector<Runner*> runners;  // 1,000 owners, ten routines or callbacks each
    Bench() {
        world.scenes().add("Bench", [](sb::Scene& s) {
            for (int i = 0; i < kOwners; ++i) s.createObject("R").addComponent<Runner>();
        });
        world.scenes().load("Bench");
        world.frames(2);
        for (sb::SceneObject* o : world.allObjects()) runners.push_back(o->findComponent<Runner>());
    }
    Runner& runner(int i) { return *runners[static_cast<std::size_t>(i % kOwners)]; }
};

void Routines(benchmark::State& state) {
    Bench b;
    for (int i = 0; i < kRoutines; ++i) b.runner(i).startRoutine(b.runner(i).Loop());
    b.world.frame(1.0 / 60);
    sb::RoutineScheduler& scheduler = sb::WorldTestAccess::routines(b.world);
    if (scheduler.size() != kRoutines) state.SkipWithError("routines did not start");
    std::uint64_t frame = b.world.frameCount();
    for (auto _ : state) {
        // The scheduler's own pass of a frame, without the rest of the frame around it.
        ++frame;
        scheduler.run(frame, 0, 0);
    }
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(Routines)->Unit(benchmark::kMicrosecond);

// The same coroutines on the same owners resumed bare, without the scheduler: the part of
// the cost that is the coroutines' own.
void BareResumes(benchmark::State& state) {
    Bench b;
    std::vector<sb::Routine::Handle> handles;
    for (int i = 0; i < kRoutines; ++i) {
        handles.push_back(b.runner(i).Loop().release());
        handles.back().resume();
    }
    for (auto _ : state) {
        for (auto h : handles) h.resume();
        benchmark::ClobberMemory();
    }
    for (auto h : handles) h.destroy();
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BareResumes)->Unit(benchmark::kMicrosecond);

// The same step on the same owners, as plain callbacks.
void Callbacks(benchmark::State& state) {
    Bench b;
    std::vector<std::function<void()>> callbacks;
    for (int i = 0; i < kRoutines; ++i) callbacks.emplace_back([r = &b.runner(i)] { ++r->steps; });
    for (auto _ : state) {
        for (auto& c : callbacks) c();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(Callbacks)->Unit(benchmark::kMicrosecond);

}  // namespace

SB_RATIO_MAIN({"Routines", "Callbacks", 3.0}, {"BareResumes", "Callbacks"})
