#include "replay/ride_companions.h"

#include <climits>

#include "platform/input/riding_input.h"
#include "replay/ghost_rider.h"
#include "replay/kept_world_ghosts.h"
#include "shared/GameSession.h"
#include "shared/PrefsHandler.h"
#include "startup/game_world.h"

namespace app {

RideBeginning joinedRideBeginning(sb::World& world, const Options& options, const sb::ClockReading& before) {
    RideBeginning b;
    b.setup.level = game::LevelIndex{PrefsHandler::SelectedLevel()};
    b.setup.bike = PrefsHandler::VehicleSelected();
    b.setup.flow = options.flow == LevelFlow::Rider ? 1 : 0;
    // A seed of its own for the ride's random source, from the game's.
    b.start.seed = std::uint64_t(world.random().range(0, INT32_MAX)) << 31 | std::uint64_t(world.random().range(0, INT32_MAX));
    b.start.joined = sb::replay::SessionJoin{before, world.realDeltaTime(), {}, {}};
    for (const auto& v : game::GameSession::of(world).namedValues()) b.start.joined->sessionValues.push_back({v.name, v.value});
    if (const auto* in = world.service<sb::RidingInput>()) b.start.joined->input = frameInputOf(*in, 0);
    return b;
}

RideCompanions::RideCompanions(sb::World& world, const Options& options, const Replay* playback, GhostRider::RunFinder ghost)
    : world_(world), options_(options), before_(world.clockReading()) {
    if (playback)
        player_ = &world.addSystem(std::make_unique<RidePlayer>(world, *playback));
    else if (options.level >= 1)
        recording_.emplace(world, options);
    int flow = options.flow == LevelFlow::Rider ? 1 : 0;
    bool worldBestGiven = bool(ghost);
    GhostRider& rider = world.addSystem(std::make_unique<GhostRider>(world, flow, ghost ? std::move(ghost) : keptBestRunFinder(world)));
    // The world best's ghost as the settings choose it, fetched while the game goes on.
    if (std::optional<std::filesystem::path> database = preferenceDatabase(world); database && !playback && !worldBestGiven)
        world.addSystem(
            std::make_unique<WorldGhostFetcher>(world, flow, database->parent_path(), options.contentDir, thisProgram(), rider));
}

double RideCompanions::step(double realStep) {
    if (player_ && player_->framesLeft()) return player_->nextStep();
    // Any frame may become a recorded ride's (one started from the menus comes in unannounced).
    return grid_.snap(realStep);
}

void RideCompanions::afterFrame() {
    if (recording_) recording_->afterFrame();
    if (!player_) followSession();
    before_ = world_.clockReading();
}

void RideCompanions::followSession() {
    for (auto& ride : sessionRides_) ride->afterFrame();
    const sb::Scene* scene = world_.scenes().active();
    if (scene != scene_) {
        // The first scene of a run started at a level is the ride its own recording records
        // from the world's start; any scene after it (a restart) is a new ride, joined.
        const bool levelsOwn = recording_ && !scene_;
        scene_ = scene;
        if (!sessionRides_.empty()) sessionRides_.back()->stop();
        if (recording_ && !levelsOwn) recording_->stop();
        bool gameplay = scene && world_.scenes().activeBuildIndex() == world_.scenes().buildIndexOf("GamePlay");
        // Only a saved game kept on disk keeps best runs; --record keeps the last ride of its run.
        bool kept = preferenceDatabase(world_) || (options_.level >= 1 && !options_.record.empty());
        if (gameplay && kept && !levelsOwn)
            sessionRides_.push_back(std::make_unique<RideRecording>(world_, options_, joinedRideBeginning(world_, options_, before_)));
    }
    RideRecording* running = sessionRides_.empty() ? nullptr : sessionRides_.back().get();
    std::erase_if(sessionRides_, [running](const auto& ride) { return ride->done() && ride.get() != running; });
}

}  // namespace app
