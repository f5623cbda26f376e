#include "replay/ride_recording.h"

#include <cstdio>

#include "platform/core/log.h"
#include "replay/best_runs.h"
#include "replay/replay_files.h"
#include "shared/PrefsHandler.h"
#include "startup/game_world.h"

namespace app {

sb::replay::RideSetup rideSetupOf(const Options& options) {
    sb::replay::RideSetup setup;
    setup.level = options.level;
    setup.bike = options.bike >= 0 ? options.bike : PrefsHandler::VehicleSelected();
    setup.flow = options.flow == LevelFlow::Rider ? 1 : 0;
    setup.seed = options.seed;
    return setup;
}

RideRecording::RideRecording(sb::World& world, const Options& options) : world_(world), options_(options) {
    if (options.level < 1 || !options.replay.empty()) return;
    recorder_ = &world.addSystem(std::make_unique<RideRecorder>(world, rideSetupOf(options)));
}

bool RideRecording::write() {
    if (written_ || options_.record.empty() || !recorder_) return true;
    written_ = true;
    if (!recorder_->problem().empty()) {
        std::fprintf(stderr, "stuntbike: the ride cannot be recorded: %s\n", recorder_->problem().c_str());
        return false;
    }
    std::vector<std::uint8_t> bytes = sb::replay::encodeReplay(recorder_->replay());
    if (std::string problem = writeReplayFile(options_.record, bytes); !problem.empty()) {
        std::fprintf(stderr, "stuntbike: %s\n", problem.c_str());
        return false;
    }
    std::printf("recorded the ride to %s (%zu bytes)\n", options_.record.c_str(), bytes.size());
    return true;
}

void RideRecording::afterFrame() {
    if (!recorder_ || !recorder_->over() || offered_) return;
    offered_ = true;
    write();
    std::optional<std::filesystem::path> database = preferenceDatabase(world_);
    if (!database || !recorder_->problem().empty()) return;
    BestRunOffer offer = offerBestRun(database->parent_path(), recorder_->replay());
    if (!offer.line.empty()) sb::Log::info(offer.line);
}

bool RideRecording::save() {
    afterFrame();
    return write();
}

}  // namespace app
