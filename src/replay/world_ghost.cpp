/*
 * Turns the board's fastest run into a ghost through a chain of steps, most of which can end it
 * early with a line of explanation and no replay. The run is fetched, played back, matched against
 * the level and flow asked for, decoded, and then perhaps kept on disk. The finder made from the
 * replay later decides which rides show it.
 */
#include "replay/world_ghost.h"

#include <fmt/format.h>

#include "platform/appservices/app_settings.h"
#include "replay/kept_world_ghosts.h"
#include "replay/replay_imports.h"
#include "replay/replay_verify.h"
#include "services/board/board_client.h"

namespace app {

WorldGhost fetchWorldGhost(const Options& options) {
    WorldGhost ghost;
    int flow = options.flow == LevelFlow::Rider ? 1 : 0;
    std::filesystem::path data = keptDataFolder(options);
    sb::AppSettings settings = sb::loadAppSettings(options.contentDir / "settings" / "defaults.json", data);
    if (options.level < 1) {
        ghost.line = "The world ghost needs a level (--level N)";
        return ghost;
    }
    game::LevelIndex level = game::LevelIndex::ofNumber(options.level);
    if (settings.boardAddress.empty()) {
        ghost.line = "No world ghost: no board is set (board.address in settings.json)";
        return ghost;
    }
    std::string problem;
    std::optional<game::BoardClient::FetchedRun> best =
        game::BoardClient::fetchWorldBest(settings.boardAddress, level.number(), flow, problem);
    if (!best) {
        ghost.line = "No world ghost: " + problem;
        return ghost;
    }
    const std::vector<std::uint8_t>& bytes = best->bytes;
    ReplayCheck check = verifyReplay(bytes, {options.contentDir, false});
    const RideSetup& s = check.setup;
    // Reproducing is not enough: a faithful playback of a ride that was not finished is turned
    // down too.
    if (check.verdict != ReplayVerdict::Reproduces || !check.replayed.finished) {
        ghost.line = "The world best's replay is not used as a ghost: " +
                     (check.verdict == ReplayVerdict::Refused ? check.reason : describeCheck(check));
        return ghost;
    }
    // The setup found in the replay is compared, not what was asked of the board; the bike may be
    // any.
    if (s.level != level || s.flow != flow) {
        ghost.line = fmt::format("The board sent a ride of level {} for level {}; no world ghost", s.level.number(), level.number());
        return ghost;
    }
    ghost.replay = decodeReplay(bytes).replay;
    ghost.line = fmt::format("The world best of level {} rides along as the ghost: {:.2f} s on bike {}, verified here", s.level.number(),
                             ghost.replay->end.seconds, s.bike);
    // Kept for later rides with the world best's ghost chosen in the settings; pictures and bot
    // rides keep nothing without a data folder of their own, as their saved game.
    bool keeps = !options.dataDir.empty() || (options.screenshot.empty() && !options.autoplay);
    // A failure to keep the run only adds to the line; the ghost still rides.
    if (keeps && !data.empty())
        if (std::string kept = keepWorldGhost(data, s.level, s.flow, best->run, bytes); !kept.empty()) ghost.line += "; not kept: " + kept;
    return ghost;
}

// The closure owns the replay and hands out a copy for each matching setup, so it can answer again
// for later rides.
GhostRider::RunFinder worldGhostFinder(Replay replay) {
    return [replay = std::move(replay)](const RideSetup& setup) -> std::optional<Replay> {
        if (setup.level != replay.setup.level || setup.flow != replay.setup.flow) return std::nullopt;
        return replay;
    };
}

}  // namespace app
