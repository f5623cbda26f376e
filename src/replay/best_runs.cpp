/*
 * Keeps one fastest finished replay per ride setup on disk and decides whether a new ride replaces
 * it. offerBestRun reads the present holder through keptBestRun, compares finish times and writes
 * to the path from bestRunFile, so reader and writer agree on the place.
 */
#include "replay/best_runs.h"

#include <fmt/format.h>

#include "replay/replay_files.h"
#include "replay/replay_imports.h"

namespace app {

std::filesystem::path bestRunFile(const std::filesystem::path& dataFolder, const RideSetup& setup) {
    return dataFolder / "replays" / "best" /
           fmt::format("level-{:02}-bike-{}{}.sbreplay", setup.level.number(), setup.bike, setup.flow == 1 ? "-rider" : "");
}

std::optional<Replay> keptBestRun(const std::filesystem::path& dataFolder, const RideSetup& setup) {
    FileBytes file = readReplayFile(bestRunFile(dataFolder, setup));
    // A file that cannot be read counts as no best run, so the caller needs no separate error
    // path.
    if (!file.problem.empty()) return std::nullopt;
    DecodedReplay d = decodeReplay(file.bytes);
    if (!d.ok() || !sb::replay::buildMismatch(d.replay.start).empty() || !d.replay.end.finished) return std::nullopt;
    // The file name is not enough: the setup stored inside the replay must match the ride asked
    // for.
    if (d.replay.setup != setup) return std::nullopt;
    return std::move(d.replay);
}

BestRunOffer offerBestRun(const std::filesystem::path& dataFolder, const Replay& replay) {
    BestRunOffer offer;
    if (!replay.end.finished) return offer;
    std::optional<Replay> kept = keptBestRun(dataFolder, replay.setup);
    // An equal time keeps the older run. An unfinished ride has already left above with an empty
    // line.
    if (kept && kept->end.seconds <= replay.end.seconds) return offer;
    std::filesystem::path file = bestRunFile(dataFolder, replay.setup);
    if (std::string problem = writeReplayFile(file, encodeReplay(replay)); !problem.empty()) {
        offer.line = "The best run was not kept: " + problem;
        return offer;
    }
    offer.kept = true;
    // A copy for the player to share; the kept best run stands without it.
    writeReplayFile(exportFolder(dataFolder) / file.filename(), encodeReplay(replay));
    std::string ride = fmt::format("level {} on bike {}", replay.setup.level.number(), replay.setup.bike);
    // With 40.50 s kept and 39.25 s ridden, the line ends in "39.25 s, 1.25 s faster".
    offer.line = kept ? fmt::format("A new best run of {}: {:.2f} s, {:.2f} s faster", ride, replay.end.seconds,
                                    kept->end.seconds - replay.end.seconds)
                      : fmt::format("A first best run of {}: {:.2f} s", ride, replay.end.seconds);
    return offer;
}

}  // namespace app
