#include "startup/game_world.h"

#include "startup/ad_promotions.h"
#include "startup/content_paths.h"
#include "startup/game_types.h"

#include <unistd.h>

#include <fmt/format.h>

#include "level/RideRecorder.h"
#include "platform/appservices/app_settings.h"
#include "platform/appservices/service_setup.h"
#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "platform/core/whole_file.h"
#include "platform/input/pointer.h"
#include "platform/input/riding_input.h"
#include "platform/physics/physics_simulation.h"
#include "platform/ui/toast.h"
#include "services/FirebaseInit.h"
#include "services/board/board_client.h"
#include "shared/GameSession.h"
#include "shared/RideRecords.h"
#include "shared/SharedTables.h"

namespace app {

namespace {
// Long enough to be read over the first menu after the window opens.
constexpr double kNotSavingNoticeSeconds = 8.0;

// A data folder for one run, gone with the world.
struct ThrowAwayFolder {
    std::filesystem::path path;
    ThrowAwayFolder() {
        path = std::filesystem::temp_directory_path() / ("stuntbike-run-" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
    }
    ~ThrowAwayFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

// Where this run keeps its data, for the services installed later.
struct DataFolder {
    std::filesystem::path path;
    bool preferencesOnDisk = false;
};

namespace {

std::unique_ptr<sb::World> makeWorld(const Options& options) {
    sb::WorldOptions wo;
    wo.seed = options.seed;
    // Pictures, bot rides and replays leave the player's saved game alone unless given a folder.
    bool throwAway = options.dataDir.empty() && (!options.screenshot.empty() || options.autoplay || !options.replay.empty());
    std::shared_ptr<ThrowAwayFolder> scratch;
    std::filesystem::path dataDir = options.dataDir.empty() ? sb::defaultDataFolder() : std::filesystem::path(options.dataDir);
    if (throwAway) {
        scratch = std::make_shared<ThrowAwayFolder>();
        dataDir = scratch->path;
        wo.prefs = std::make_unique<sb::MemoryPreferenceStore>();
    } else if (std::string problem = sb::dataFolderProblem(dataDir); !problem.empty()) {
        // Said once here; the store, the settings and the remote configuration then keep
        // nothing on disk and have nothing more to say about it.
        sb::Log::error(fmt::format("The data folder {} {}; the game plays on and saves nothing", dataDir.string(), problem));
        dataDir.clear();
        wo.prefs = std::make_unique<sb::MemoryPreferenceStore>();
    } else {
        // What a killed run left half written (settings, remote configuration, replays) goes
        // first: every file is written whole beside its place and renamed into it.
        sb::removeStaleTemporaries(dataDir);
        wo.prefs = std::make_unique<sb::SqlitePreferenceStore>(dataDir / "prefs.db");
    }
    // A saved game another program holds, or one that may only be read, is left as it is: the
    // run keeps its rides, records and best runs in memory beside it.
    const bool saving = !throwAway && wo.prefs->savingProblem().empty();
    // Only a player at a window may have links opened on their desktop.
    bool player = !options.headless && options.screenshot.empty();
    if (!player)
        wo.links = std::make_unique<sb::RecordingLinkOpener>();
    else
        wo.links = std::make_unique<sb::SystemLinkOpener>();
    auto world = std::make_unique<sb::World>(std::move(wo));
    // A new game, a new session: nothing of a game played before it in this process carries over.
    world->provide(std::make_shared<game::GameSession>());
    if (scratch) world->provide(scratch);
    world->provide(std::make_shared<DataFolder>(DataFolder{dataDir, saving}));
    // The ride records live beside the saved game, in the same database when it is on disk.
    if (auto file = preferenceDatabase(*world); file && !dataDir.empty())
        world->provide<game::RideRecords>(std::make_shared<game::SqliteRideRecords>(*file));
    else
        world->provide<game::RideRecords>(std::make_shared<game::MemoryRideRecords>());

    sb::PhysicsSimulation::install(*world);
    provideFallVolumes(*world);
    // Whatever rides or points (window, bot, script) writes these; the game reads them.
    world->provide(std::make_shared<sb::RidingInput>());
    world->provide(std::make_shared<sb::Pointer>());
    return world;
}

// The desktop stand-ins a player sees, with the board client.
void installGameServices(sb::World& world, const Options& options) {
    const std::filesystem::path& contentFolder = options.contentDir;
    auto* data = world.service<DataFolder>();
    std::filesystem::path folder = data ? data->path : sb::defaultDataFolder();  // empty: nothing is kept
    // Headless, nobody presses close: ads and dialogs end by themselves. Pictures show them.
    sb::DesktopServicesOptions o;
    o.contentFolder = contentFolder;
    o.dataFolder = folder;
    o.headless = options.headless && options.screenshot.empty();
    if (options.allAds) o.remoteConfigSource = kAllPlacementsConfig;
    // The ad package's pacing sees a ride as running from its start to its end, paused not.
    sb::World* w = &world;
    o.play.rideRunning = [w] {
        RideRecorder* ride = RideRecorder::instance(*w).get();
        return ride && ride->riding() && w->timeScale() > 0;
    };
    o.promotions = gamePromotions(contentFolder);
    sb::DesktopServices services = sb::installDesktopServices(world, o);
    // The store's review card never comes over a rating panel of the game's own (both level
    // flows name theirs so).
    services.review->ratingPanelShowing = [w] { return w->find("RateUsPanel") != nullptr; };
    // One reading before the first scene, from the configuration kept on this device (else the
    // in-app defaults): a run that starts at a ride (--level) holds no FirebaseInit and would
    // otherwise keep every switch on. --all-ads leaves them on until its own first reading.
    if (!options.allAds) FirebaseInit::readSwitches(services.appServices->remoteConfig(), world);
    provideBoardClient(world);
}

// The tables the game shares with the content generator, read now.
void provideSharedTables(sb::World& world, const std::filesystem::path& file) {
    std::string problem;
    auto tables = std::make_shared<game::SharedTables>(game::readSharedTables(file, problem));
    if (!problem.empty()) sb::Log::error("The shared tables: " + problem + "; no bike's dancer comes out at the finish");
    world.provide(std::move(tables));
}

}  // namespace

std::unique_ptr<sb::World> startGameWorld(const Options& options, const StandIns& standIns) {
    std::unique_ptr<sb::World> world = makeWorld(options);
    if (standIns)
        standIns(*world);
    else
        installGameServices(*world, options);
    provideSharedTables(*world, options.contentDir / "tables.json");
    registerGameScenes(*world, options);
    // The player hears at once that this run's progress stays in this run.
    if (std::string problem = world->prefs().savingProblem(); !problem.empty())
        sb::showToast(*world, "Progress is not being saved: " + problem, kNotSavingNoticeSeconds);
    return world;
}

std::optional<std::filesystem::path> preferenceDatabase(const sb::World& world) {
    auto* data = world.service<DataFolder>();
    if (!data || !data->preferencesOnDisk) return std::nullopt;
    return data->path / "prefs.db";
}

void provideBoardClient(sb::World& world) {
    // Only a player's own data folder holds a player for the board: pictures and throw-away
    // runs send nothing, and an empty address turns the client off.
    const std::string& address = sb::settingsOf(world).boardAddress;
    auto* data = world.service<DataFolder>();
    if (address.empty() || !data || !data->preferencesOnDisk || data->path.empty()) return;
    world.provide(std::make_shared<game::BoardClient>(address, data->path));
}

}  // namespace app
