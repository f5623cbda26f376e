#include "replay/best_runs.h"

#include <fmt/format.h>

#include "replay/replay_files.h"
#include "replay/replay_imports.h"

namespace app {

std::filesystem::path bestRunFile(const std::filesystem::path& dataFolder, const sb::replay::RideSetup& setup) {
    return dataFolder / "replays" / "best" /
           fmt::format("level-{:02}-bike-{}{}.sbreplay", setup.level, setup.bike, setup.flow == 1 ? "-rider" : "");
}

std::optional<sb::replay::Replay> keptBestRun(const std::filesystem::path& dataFolder, const sb::replay::RideSetup& setup) {
    FileBytes file = readReplayFile(bestRunFile(dataFolder, setup));
    if (!file.problem.empty()) return std::nullopt;
    sb::replay::DecodedReplay d = sb::replay::decodeReplay(file.bytes);
    if (!d.ok() || !sb::replay::buildMismatch(d.replay.setup).empty() || !d.replay.end.finished) return std::nullopt;
    sb::replay::RideSetup want = setup, got = d.replay.setup;
    if (std::tie(want.level, want.bike, want.flow) != std::tie(got.level, got.bike, got.flow)) return std::nullopt;
    return std::move(d.replay);
}

BestRunOffer offerBestRun(const std::filesystem::path& dataFolder, const sb::replay::Replay& replay) {
    BestRunOffer offer;
    if (!replay.end.finished) return offer;
    std::optional<sb::replay::Replay> kept = keptBestRun(dataFolder, replay.setup);
    if (kept && kept->end.seconds <= replay.end.seconds) return offer;
    std::filesystem::path file = bestRunFile(dataFolder, replay.setup);
    if (std::string problem = writeReplayFile(file, sb::replay::encodeReplay(replay)); !problem.empty()) {
        offer.line = "The best run was not kept: " + problem;
        return offer;
    }
    offer.kept = true;
    // A copy for the player to share; the kept best run stands without it.
    writeReplayFile(exportFolder(dataFolder) / file.filename(), sb::replay::encodeReplay(replay));
    std::string ride = fmt::format("level {} on bike {}", replay.setup.level, replay.setup.bike);
    offer.line = kept ? fmt::format("A new best run of {}: {:.2f} s, {:.2f} s faster", ride, replay.end.seconds,
                                    kept->end.seconds - replay.end.seconds)
                      : fmt::format("A first best run of {}: {:.2f} s", ride, replay.end.seconds);
    return offer;
}

}  // namespace app
