/*
 * Keeps the world best's replay for a level and flow on disk and runs the frame-by-frame steps
 * that obtain one. A kept file's name carries its level, flow and run number, so listing the
 * folder is all it takes to know what is held. When the scene changes to gameplay, the fetcher
 * tells the board which run it holds; on later frames it takes the fetched bytes, decodes them,
 * has a child process verify them and writes them out. Only after that write is the rider told to
 * look again. One check runs at a time, and its bytes stay in the fetcher until they are replaced.
 */
#include "replay/kept_world_ghosts.h"

#include <fmt/format.h>

#include "platform/appservices/app_settings.h"
#include "platform/core/log.h"
#include "replay/replay_files.h"
#include "services/board/board_client.h"
#include "shared/GhostSettings.h"
#include "shared/PrefsHandler.h"

namespace app {

namespace {

std::filesystem::path ghostFolder(const std::filesystem::path& dataFolder) { return dataFolder / "board" / "ghosts"; }

// Number 2 with flow 0 gives "level-02-controller-run-"; every flow but 1 is named controller.
// Writing and listing both build on this prefix, so a change here orphans the files already kept.
std::string filePrefix(game::LevelIndex level, int flow) {
    return fmt::format("level-{:02}-{}-run-", level.number(), flow == 1 ? "rider" : "controller");
}

// The kept files of the level and flow with their runs.
std::vector<std::pair<std::int64_t, std::filesystem::path>> keptFiles(const std::filesystem::path& dataFolder, game::LevelIndex level,
                                                                      int flow) {
    std::vector<std::pair<std::int64_t, std::filesystem::path>> out;
    std::string prefix = filePrefix(level, flow);
    std::error_code ec;
    // With the error code given, a folder that does not exist yet lists as empty instead of
    // throwing.
    for (const auto& e : std::filesystem::directory_iterator(ghostFolder(dataFolder), ec)) {
        std::string name = e.path().filename().string();
        if (e.path().extension() != ".sbreplay" || name.rfind(prefix, 0) != 0) continue;
        // What stands between prefix and extension: "level-02-controller-run-17.sbreplay" has 35
        // characters, less 24 and 9 leaves the 2 of "17".
        std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - e.path().extension().string().size());
        // Eighteen digits always fit a signed 64-bit number, so stoll below cannot throw.
        if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        out.emplace_back(std::stoll(digits), e.path());
    }
    return out;
}

}  // namespace

std::filesystem::path worldGhostFile(const std::filesystem::path& dataFolder, game::LevelIndex level, int flow, std::int64_t run) {
    return ghostFolder(dataFolder) / (filePrefix(level, flow) + std::to_string(run) + ".sbreplay");
}

// Takes the first file in listing order that passes every test; one that fails is passed over, not
// deleted. The run number comes from the file's name, the rest from its contents.
std::optional<KeptWorldGhost> keptWorldGhost(const std::filesystem::path& dataFolder, game::LevelIndex level, int flow) {
    for (const auto& [run, file] : keptFiles(dataFolder, level, flow)) {
        FileBytes bytes = readReplayFile(file);
        if (!bytes.problem.empty()) continue;
        DecodedReplay d = decodeReplay(bytes.bytes);
        // Kept by an older build, it no longer plays here: the board's run is fetched again.
        if (!d.ok() || !sb::replay::buildMismatch(d.replay.start).empty() || !d.replay.end.finished) continue;
        // The name only claims a level and flow; the setup inside the replay decides.
        if (d.replay.setup.level != level || d.replay.setup.flow != flow) continue;
        return KeptWorldGhost{run, std::move(d.replay)};
    }
    return std::nullopt;
}

std::string keepWorldGhost(const std::filesystem::path& dataFolder, game::LevelIndex level, int flow, std::int64_t run,
                           const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path file = worldGhostFile(dataFolder, level, flow, run);
    // The new file is written before any other is removed, so a failed write leaves the earlier
    // ghost in place.
    if (std::string problem = writeReplayFile(file, bytes); !problem.empty()) return problem;
    std::error_code ec;
    // Every other run of this level and flow goes, whether its number is lower or higher. A
    // removal that fails is not reported, since the new ghost is already kept.
    for (const auto& [older, path] : keptFiles(dataFolder, level, flow))
        if (older != run) std::filesystem::remove(path, ec);
    return {};
}

bool worldGhostChosen(sb::World& world) {
    return game::GhostSettings::choice(world.prefs()) == game::GhostChoice::WorldBest && !sb::settingsOf(world).boardAddress.empty();
}

// The world and the rider are held by reference, so both must outlive the fetcher.
WorldGhostFetcher::WorldGhostFetcher(sb::World& world, int flow, std::filesystem::path dataFolder, std::filesystem::path contentDir,
                                     std::filesystem::path program, GhostRider& rider)
    : world_(world),
      flow_(flow),
      dataFolder_(std::move(dataFolder)),
      contentDir_(std::move(contentDir)),
      program_(std::move(program)),
      rider_(rider) {}

void WorldGhostFetcher::endOfFrame() {
    auto* board = world_.service<game::BoardClient>();
    if (!board) return;
    const sb::Scene* scene = world_.scenes().active();
    // Asks once per scene, not once per frame. Leaving gameplay clears the level, which also stops
    // fetched runs from being taken.
    if (scene != scene_) {
        scene_ = scene;
        level_.reset();
        if (scene && world_.scenes().activeBuildIndex() == world_.scenes().buildIndexOf("GamePlay") && worldGhostChosen(world_)) {
            level_ = game::LevelIndex{PrefsHandler::SelectedLevel()};
            std::optional<KeptWorldGhost> kept = keptWorldGhost(dataFolder_, *level_, flow_);
            // Run 0 stands for no kept ghost.
            board->wantWorldReplay(level_->number(), flow_, kept ? kept->run : 0);
        }
    }
    // While a check is under way, and on the frame its answer comes, no new run is taken: the
    // bytes and run number being checked must not be replaced before checked() has used them. The
    // scene change above is still noticed meanwhile.
    if (checking_) {
        if (std::optional<ChildVerify::Answer> answer = checking_->poll()) {
            checked(*answer);
            checking_.reset();
        }
        return;
    }
    if (level_)
        if (std::optional<game::BoardClient::FetchedRun> fetched = board->takeWorldReplay(level_->number(), flow_))
            check(fetched->run, std::move(fetched->bytes));
}

// Sorts out runs that cannot serve before paying for a child process. Needs level_ to be set,
// which its caller has tested.
void WorldGhostFetcher::check(std::int64_t run, std::vector<std::uint8_t> bytes) {
    DecodedReplay d = decodeReplay(bytes);
    if (!d.ok() || d.replay.setup.level != *level_ || d.replay.setup.flow != flow_ || !d.replay.end.finished) {
        sb::Log::info(fmt::format("The board's run {} is no world ghost for level {}: {}", run, level_->number(),
                                  !d.ok() ? d.problem : "it is not a finished ride of this level and flow"));
        return;
    }
    checkingRun_ = run;
    // The bytes are held here so that what gets kept is exactly what was verified.
    checkingBytes_ = std::move(bytes);
    checking_ = std::make_unique<ChildVerify>(program_, checkingBytes_, ghostFolder(dataFolder_), contentDir_);
}

void WorldGhostFetcher::checked(const ChildVerify::Answer& answer) {
    if (answer.verdict != ReplayVerdict::Reproduces) {
        sb::Log::info(fmt::format("The board's run {} is not used as a ghost: {}", checkingRun_, answer.line));
        return;
    }
    // The level is read from the replay, not from level_: the scene may have changed during the
    // check, leaving level_ empty or on another level. The decoding already succeeded in check().
    game::LevelIndex level = decodeReplay(checkingBytes_).replay.setup.level;
    if (std::string problem = keepWorldGhost(dataFolder_, level, flow_, checkingRun_, checkingBytes_); !problem.empty()) {
        sb::Log::error("The world ghost is not kept: " + problem);
        return;
    }
    sb::Log::info(fmt::format("The world best of level {} (the board's run {}) is kept as the world ghost, verified here", level.number(),
                              checkingRun_));
    // Comes last because the rider's new search can only find a ghost whose file is already in
    // place.
    rider_.findAgain();
}

}  // namespace app
