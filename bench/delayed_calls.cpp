// 100,000 delayed calls scheduled and fired against a bare std::priority_queue of the same
// events calling the same operations.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <queue>

#include "platform/core/delayed_calls.h"
#include "platform/core/engine.h"
#include "ratio_main.h"

namespace {

// Both benchmarks build the same world of callers and spread the same delays over them, then
// advance game time in equal steps until nothing is pending. DelayedCalls goes through schedule
// and whole world frames, while PriorityQueue keeps its own clock and calls the operation itself.
// The last line pairs the two by name, so a renamed function must be renamed there too.
constexpr int kCalls = 100000;
constexpr int kOwners = 100;
constexpr double kStep = 1.0 / 60;

class Caller : public sb::Behaviour {
    SB_COMPONENT(Caller)
public:
    std::uint64_t fired = 0;
    void Fire() { ++fired; }
    static void describe(sb::Describe<Caller>& d) { d.op("Fire", &Caller::Fire); }
};

// Delays spread over two seconds of game time: about 120 frames of due calls.
double delayOf(int i) { return static_cast<double>((i * 7919) % 2000) / 1000.0; }

// The pointers refer to components inside world, so they are valid only while it lives.
struct Setup {
    std::unique_ptr<sb::World> world;
    std::vector<Caller*> callers;
};

Setup callers() {
    Setup s{std::make_unique<sb::World>(), {}};
    s.world->scenes().add("Bench", [](sb::Scene& scene) {
        for (int i = 0; i < kOwners; ++i) scene.createObject("C").addComponent<Caller>();
    });
    s.world->scenes().load("Bench");
    s.world->frames(2);
    for (sb::SceneObject* o : s.world->allObjects()) s.callers.push_back(o->findComponent<Caller>());
    return s;
}

void DelayedCalls(benchmark::State& state) {
    Setup s = callers();
    for (auto _ : state) {
        // Each of the 100 owners gets 1000 of the calls.
        for (int i = 0; i < kCalls; ++i) s.callers[static_cast<std::size_t>(i % kOwners)]->schedule("Fire", delayOf(i));
        while (sb::WorldTestAccess::delayedCalls(*s.world).size()) s.world->frame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(DelayedCalls)->Unit(benchmark::kMillisecond);

struct Event {
    double due;
    std::uint64_t sequence;
    sb::Component* owner;
    const sb::OperationInfo* op;
    // Reversed on purpose: priority_queue yields its largest element, so the earliest due must
    // compare as largest. Equal times go by sequence, so number 3 fires before number 7.
    bool operator<(const Event& o) const { return due != o.due ? due > o.due : sequence > o.sequence; }
};

void PriorityQueue(benchmark::State& state) {
    Setup s = callers();
    // Looked up once, outside the timed loop.
    const sb::OperationInfo* fire = s.callers[0]->type().operation("Fire");
    for (auto _ : state) {
        std::priority_queue<Event> queue;
        double now = 0;
        std::uint64_t sequence = 0;
        for (int i = 0; i < kCalls; ++i) queue.push({now + delayOf(i), sequence++, s.callers[static_cast<std::size_t>(i % kOwners)], fire});
        while (!queue.empty()) {
            now += kStep;
            while (!queue.empty() && queue.top().due <= now) {
                // Copied because pop destroys the element that top refers to.
                Event e = queue.top();
                queue.pop();
                e.op->call(*e.owner, {});
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(PriorityQueue)->Unit(benchmark::kMillisecond);

}  // namespace

SB_RATIO_MAIN({"DelayedCalls", "PriorityQueue", 2.0})
