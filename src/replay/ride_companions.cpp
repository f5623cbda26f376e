#include "replay/ride_companions.h"

#include "replay/ghost_rider.h"

namespace app {

RideCompanions::RideCompanions(sb::World& world, const Options& options, const sb::replay::Replay* playback,
                               GhostRider::RunFinder ghost) {
    if (playback) player_ = &world.addSystem(std::make_unique<RidePlayer>(world, *playback));
    else recording_.emplace(world, options);
    world.addSystem(std::make_unique<GhostRider>(world, options.flow == LevelFlow::Rider ? 1 : 0,
                                                 ghost ? std::move(ghost) : keptBestRunFinder(world)));
}

double RideCompanions::step(double realStep) {
    if (player_ && player_->framesLeft()) return player_->nextStep();
    return recording_ ? recording_->step(realStep) : realStep;
}

void RideCompanions::afterFrame() {
    if (recording_) recording_->afterFrame();
}

}  // namespace app
