// The per-frame dispatch of 10,000 behaviours against a plain loop of 10,000 virtual calls
// to the same behaviours. And a computer-driven rider whose one route lists the markers of
// twenty courses, riding the last of them as the game's riders do, against the same rider
// with a route of one course: its frame must not grow with the courses the scene holds.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "platform/core/engine.h"
#include "platform/physics/path_follower.h"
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

// Courses of 100 markers 5 units apart, all switched off but the last; the rider loops its
// route at 10 units a second (a lap of the shown course is 50 s).
std::unique_ptr<sb::World> riderWorld(int courses) {
    auto world = std::make_unique<sb::World>();
    sb::SceneObject& rider = world->createObject("Rider");
    auto& path = rider.addComponent<sb::PathFollower>();
    path.speed = 10;
    path.loop = true;
    for (int c = 0; c < courses; ++c) {
        sb::SceneObject& course = world->createObject("Course");
        for (int i = 0; i < 100; ++i) {
            sb::SceneObject& marker = world->createObject("Marker", &course);
            marker.transform().setPosition({0, 0, 5.0f * static_cast<float>(i)});
            path.waypoints.push_back(&marker);
        }
        course.setSwitchedOn(c == courses - 1);
    }
    world->frames(2);
    return world;
}

void riderFrames(benchmark::State& state, int courses) {
    auto world = riderWorld(courses);
    for (auto _ : state) world->frame(1.0 / 60);
}
void BM_RiderOfOneCourse(benchmark::State& state) { riderFrames(state, 1); }
void BM_RiderOfTwentyCourses(benchmark::State& state) { riderFrames(state, 20); }
BENCHMARK(BM_RiderOfOneCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RiderOfTwentyCourses)->Unit(benchmark::kMicrosecond);

}  // namespace

SB_RATIO_MAIN({"Frame", "VirtualCalls", 1.5}, {"BM_RiderOfTwentyCourses", "BM_RiderOfOneCourse", 1.2})
