/*
 * Finds the rider's bike and keeps hold of it, testing on each call that it still qualifies; once
 * it does not, the scene is searched again at most once in 10 frames, and the calls between return
 * null.
 */
#include "qa/autoplay/rider_bike.h"

namespace app {

namespace {
constexpr std::uint64_t kSearchEveryFrames = 10;

bool stillRiding(sb::MotorbikeController& c) {
    return c.isLive() && c.object().liveInScene() && c.object().hasTag("Player");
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
    // searched_ lets the very first call search at once; with lastSearch_ at 0 alone, calls in
    // frames 0 to 9 would be turned away.
    if (searched_ && frame < lastSearch_ + kSearchEveryFrames) return nullptr;
    searched_ = true;
    lastSearch_ = frame;
    bike_ = riderBike(world);
    return bike_.get();
}

}  // namespace app
