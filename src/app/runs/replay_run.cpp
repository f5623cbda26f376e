/*
 * Plays or verifies a recorded ride without a window, and imports replays from the data folder.
 * playableReplay is the gate for playback: it reads, decodes and checks the file, and leaves
 * either a replay or one line of reason. Verifying hands the raw bytes to verifyReplay instead,
 * and the verdict doubles as the exit code.
 */
#include "app/runs/replay_run.h"

#include <cstdio>

#include "app/runs/headless_run.h"
#include "qa/autoplay/ride_referee.h"
#include "replay/log_printer.h"
#include "replay/replay_files.h"
#include "replay/replay_imports.h"
#include "replay/replay_playback.h"
#include "replay/replay_verify.h"

namespace app {

// The replay the file holds, or why this build cannot play it (said as "refused: ...").
std::optional<Replay> playableReplay(const Options& options, std::string& problem) {
    FileBytes file = readReplayFile(options.replay);
    if (!file.problem.empty()) {
        problem = file.problem;
        return std::nullopt;
    }
    DecodedReplay decoded = decodeReplay(file.bytes);
    // The first problem found is the one reported: the build is compared only after decoding
    // worked, and the setup is checked only if the build matches.
    problem = decoded.ok() ? sb::replay::buildMismatch(decoded.replay.start) : decoded.problem;
    if (problem.empty()) problem = setupProblem(decoded.replay.setup, options.contentDir);
    if (!problem.empty()) {
        problem = options.replay + ": " + problem;
        return std::nullopt;
    }
    // A member of a local is not moved on its own; without std::move the replay would be copied.
    return std::move(decoded.replay);
}

int runReplayHeadless(const Options& options) {
    if (options.verify) {
        FileBytes file = readReplayFile(options.replay);
        if (!file.problem.empty()) {
            std::printf("refused: %s\n", file.problem.c_str());
            return int(ReplayVerdict::Refused);
        }
        ReplayCheck check = verifyReplay(file.bytes, {options.contentDir, options.printLog});
        std::printf("%s %s\n", options.replay.c_str(), describeCheck(check).c_str());
        return int(check.verdict);
    }
    std::string problem;
    std::optional<Replay> replay = playableReplay(options, problem);
    if (!replay) {
        std::printf("refused: %s\n", problem.c_str());
        return int(ReplayVerdict::Refused);
    }
    LogPrinter printer(options.printLog);
    Playback playback = startPlayback(*replay, options.contentDir);
    if (!playback.error.empty()) {
        std::printf("refused: %s: %s\n", options.replay.c_str(), playback.error.c_str());
        return int(ReplayVerdict::Refused);
    }
    playback.playAll();
    const RideEnd& end = playback.player->observer().end();
    // If the recording runs out before the ride is over, the end's own reason is passed over for
    // this fixed text.
    RideOutcome outcome{end.finished, end.seconds, end.over ? end.reason : "the recording stopped first", end.falls};
    std::printf("replay of %s (%.1f game s simulated)\n",
                describeOutcome("level " + std::to_string(replay->setup.level.number()), outcome).c_str(), playback.world->gameTime());
    // An unfinished ride gives 1 and a replay that could not be played gives the Refused code, so
    // a caller can tell them apart.
    return end.finished ? 0 : 1;
}

int runReplayImports(const Options& options) {
    std::filesystem::path folder = keptDataFolder(options);
    if (folder.empty()) {
        std::fprintf(stderr, "stuntbike: no data folder to import replays into\n");
        return 1;
    }
    std::vector<std::string> lines = importReplays(folder, options.contentDir);
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    std::printf("%zu replays looked at in %s\n", lines.size(), importFolder(folder).string().c_str());
    return 0;
}

}  // namespace app
