// The per-frame dispatch of 10,000 behaviours against a plain loop of 10,000 virtual calls
// to the same behaviours.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "platform/core/engine.h"
#include "ratio_main.h"

namespace {

constexpr int kBehaviours = 10000;

class Ticker : public sb::Behaviour {
    SB_COMPONENT(Ticker)
public:
    std::uint64_t ticks = 0;
    void onStep() override { ++ticks; }
    static void describe(sb::Describe<Ticker>&) {}
};

// A scene of 10,000 objects with a started behaviour each, spread over a few hierarchies.
std::unique_ptr<sb::World> tickingWorld() {
    auto world = std::make_unique<sb::World>();
    world->scenes().add("Bench", [](sb::Scene& s) {
        sb::SceneObject* root = nullptr;
        for (int i = 0; i < kBehaviours; ++i) {
            sb::SceneObject& o = s.createObject("T", i % 100 ? root : nullptr);
            if (i % 100 == 0) root = &o;
            o.addComponent<Ticker>();
        }
    });
    world->scenes().load("Bench");
    world->frames(2);
    return world;
}

void Frame(benchmark::State& state) {
    auto world = tickingWorld();
    for (auto _ : state) world->frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(Frame)->Unit(benchmark::kMicrosecond);

void VirtualCalls(benchmark::State& state) {
    auto world = tickingWorld();
    std::vector<sb::Component*> behaviours;
    for (sb::SceneObject* o : world->allObjects()) behaviours.push_back(o->findComponent<Ticker>());
    for (auto _ : state) {
        for (sb::Component* c : behaviours) c->onStep();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(VirtualCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

SB_RATIO_MAIN({"Frame", "VirtualCalls", 1.5})
