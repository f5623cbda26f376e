/*
 * Finds the live motorbike controller on an object tagged "Player", either by one immediate world
 * search or through a finder meant to be asked repeatedly. The finder first retests the bike it
 * holds, and searches again only when that fails and enough frames have passed. Its search walks a
 * short list of candidates, rebuilt when a scene or its addition mark changes.
 */
#include "qa/autoplay/rider_bike.h"

namespace app {

namespace {
constexpr std::uint64_t kSearchEveryFrames = 10;

bool stillRiding(sb::MotorbikeController& c) { return c.isLive() && c.object().liveInScene() && c.object().hasTag("Player"); }

// The bike of one object the world's finds would return, or null.
sb::MotorbikeController* riddenBike(const sb::SceneObject& o) {
    if (o.isBeingDestroyed() || !o.liveInScene() || !o.hasTag("Player")) return nullptr;
    auto* c = o.findComponent<sb::MotorbikeController>();
    return c && c->isLive() ? c : nullptr;
}
}  // namespace

sb::MotorbikeController* riderBike(sb::World& world) {
    for (sb::SceneObject* o : world.findAllTagged("Player"))
        if (auto* c = o->findComponent<sb::MotorbikeController>(); c && c->isLive()) return c;
    return nullptr;
}

sb::MotorbikeController* RiderBikeFinder::find(sb::World& world) {
    if (sb::MotorbikeController* c = bike_.get(); c && stillRiding(*c)) return c;
    std::uint64_t frame = world.frameCount();
    // After a search at frame 100, calls up to frame 109 return null unless the held bike still
    // qualifies; frame 110 searches again. The very first call never waits.
    if (searched_ && frame < lastSearch_ + kSearchEveryFrames) return nullptr;
    searched_ = true;
    lastSearch_ = frame;
    bike_ = search(world);
    return bike_.get();
}

// What riderBike finds, from the gathered objects alone.
sb::MotorbikeController* RiderBikeFinder::search(sb::World& world) {
    const sb::Scene* running = world.scenes().active();
    const sb::Scene* kept = &world.scenes().persistent();
    // With no scene on both sides the mark is not compared. The persistent scene's record starts
    // null, so the first search always gathers.
    auto stale = [](const Gathered& g, const sb::Scene* s) { return g.scene != s || (s && g.mark != s->additionMark()); };
    if (stale(running_, running) || stale(kept_, kept)) {
        withBike_.clear();
        for (const sb::Scene* s : {running, kept}) {
            if (!s) continue;
            // Tag and liveness are left to riddenBike, which tests them afresh on each search.
            for (const auto& o : s->objects())
                for (const auto& c : o->components())
                    if (dynamic_cast<const sb::MotorbikeController*>(c.get())) {
                        withBike_.emplace_back(o.get());
                        // One entry per object, however many controllers it has.
                        break;
                    }
        }
        running_ = {running, running ? running->additionMark() : 0};
        kept_ = {kept, kept->additionMark()};
    }
    for (const sb::ObjectRef& ref : withBike_)
        if (sb::SceneObject* o = ref.get(); o && (o->scene() == running || o->scene() == kept))
            if (sb::MotorbikeController* c = riddenBike(*o)) return c;
    return nullptr;
}

}  // namespace app
