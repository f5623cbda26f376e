/*
 * Takes a ride from its recorder to a file and to the best runs. Once the recorder has seen the
 * end, afterFrame() writes the file if one was asked for, and a finished ride goes on to keep():
 * at once in a run without a window, otherwise only after a SteppedVerify has reproduced it. The
 * recorder belongs to the world, so recorder_ is usable only while the world holds it.
 */
#include "replay/ride_recording.h"

#include <cstdio>

#include "platform/core/log.h"
#include "replay/best_runs.h"
#include "replay/replay_files.h"
#include "services/board/board_client.h"
#include "shared/PrefsHandler.h"
#include "startup/game_world.h"

namespace app {

// The start is left without a join, so the recorder does not reseed the world's random source or
// replace its riding input.
RideBeginning rideBeginningOf(const Options& options) {
    RideBeginning b;
    b.setup.level = game::LevelIndex::ofNumber(options.level);
    b.setup.bike = options.bike >= 0 ? options.bike : PrefsHandler::VehicleSelected();
    b.setup.flow = options.flow == LevelFlow::Rider ? 1 : 0;
    b.start.seed = options.seed;
    return b;
}

RideRecording::RideRecording(sb::World& world, const Options& options) : world_(world), options_(options) {
    // Returning here leaves recorder_ null, which done() takes as nothing left to do.
    if (options.level < 1 || !options.replay.empty()) return;
    // Recording steps the analogue inputs; a ride that keeps nothing rides unrecorded, as ever.
    if (options.record.empty() && !preferenceDatabase(world)) return;
    recorder_ = &world.addSystem(std::make_unique<RideRecorder>(world, rideBeginningOf(options)));
}

RideRecording::RideRecording(sb::World& world, const Options& options, RideBeginning joined) : world_(world), options_(options) {
    // The options are not checked here; the caller has already decided that this ride is to be
    // recorded.
    recorder_ = &world.addSystem(std::make_unique<RideRecorder>(world, std::move(joined)));
}

bool RideRecording::write() {
    if (written_ || options_.record.empty() || !recorder_) return true;
    written_ = true;
    if (!recorder_->problem().empty()) {
        std::fprintf(stderr, "stuntbike: the ride cannot be recorded: %s\n", recorder_->problem().c_str());
        return false;
    }
    std::vector<std::uint8_t> bytes = encodeReplay(recorder_->replay());
    if (std::string problem = writeReplayFile(options_.record, bytes); !problem.empty()) {
        std::fprintf(stderr, "stuntbike: %s\n", problem.c_str());
        return false;
    }
    std::printf("recorded the ride to %s (%zu bytes)\n", options_.record.c_str(), bytes.size());
    return true;
}

void RideRecording::keep(const Replay& replay) {
    // Best runs are kept in the saved game's own folder, so a world without one on disk offers
    // nothing.
    std::optional<std::filesystem::path> database = preferenceDatabase(world_);
    if (!database) return;
    BestRunOffer offer = offerBestRun(database->parent_path(), replay);
    if (!offer.line.empty()) sb::Log::info(offer.line);
    // A new best run, verified as kept, goes to the board when there is one (queued on disk,
    // sent by the client's worker).
    if (auto* board = world_.service<game::BoardClient>(); board && offer.kept)
        board->submit(encodeReplay(replay), replay.setup.level.number(), replay.setup.flow);
}

// The verification's frames played in each of the window's: a ride of a minute verifies in a
// few seconds and no frame of the player's waits long.
constexpr int kVerifyFramesPerFrame = 20;

void RideRecording::afterFrame() {
    // While a check runs, each call only advances it: a ride of 3600 frames takes about 180 calls,
    // some 3 s at 60 frames a second.
    if (checking_) {
        if (std::optional<ReplayCheck> check = checking_->step(kVerifyFramesPerFrame, &world_)) {
            if (check->verdict == ReplayVerdict::Reproduces)
                keep(recorder_->replay());
            else
                sb::Log::info("The ride is not kept as a best run: " + describeCheck(*check));
            // Dropping the finished check lets done() turn true, so the owner can let go of this
            // recording.
            checking_.reset();
        }
        return;
    }
    if (!recorder_ || !recorder_->over() || offered_) return;
    // Set before the early returns below, so a lost ride is not examined again in each later
    // frame.
    offered_ = true;
    // Comes before the tests for a best run, because a lost ride still gets its file.
    write();
    std::optional<std::filesystem::path> database = preferenceDatabase(world_);
    if (!database || !recorder_->problem().empty() || !recorder_->replay().end.finished) return;
    bool window = !options_.headless && options_.screenshot.empty();
    if (!window) return keep(recorder_->replay());
    checking_ = std::make_unique<SteppedVerify>(encodeReplay(recorder_->replay()), VerifyOptions{options_.contentDir});
}

bool RideRecording::save() {
    // The ride may have ended in the run's last frame, so it is offered first; write() then covers
    // one that never ended.
    afterFrame();
    return write();
}

}  // namespace app
