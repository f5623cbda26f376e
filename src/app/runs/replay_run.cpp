#include "app/runs/replay_run.h"

#include <cstdio>

#include "app/runs/headless_run.h"
#include "qa/autoplay/ride_referee.h"
#include "replay/log_printer.h"
#include "replay/replay_files.h"
#include "replay/replay_playback.h"
#include "replay/replay_verify.h"
#include "startup/content_paths.h"

namespace app {

int runReplayHeadless(const Options& options) {
    FileBytes file = readReplayFile(options.replay);
    if (!file.problem.empty()) {
        std::printf("refused: %s\n", file.problem.c_str());
        return int(ReplayVerdict::Refused);
    }
    if (options.verify) {
        ReplayCheck check = verifyReplay(file.bytes, {contentDir(options), options.printLog});
        std::printf("%s %s\n", options.replay.c_str(), describeCheck(check).c_str());
        return int(check.verdict);
    }
    sb::replay::DecodedReplay decoded = sb::replay::decodeReplay(file.bytes);
    std::string problem = decoded.ok() ? sb::replay::buildMismatch(decoded.replay.setup) : decoded.problem;
    if (!problem.empty()) {
        std::printf("refused: %s: %s\n", options.replay.c_str(), problem.c_str());
        return int(ReplayVerdict::Refused);
    }
    LogPrinter printer(options.printLog);
    Playback playback = startPlayback(decoded.replay, contentDir(options));
    if (!playback.error.empty()) {
        std::printf("refused: %s: %s\n", options.replay.c_str(), playback.error.c_str());
        return int(ReplayVerdict::Refused);
    }
    playback.playAll();
    const sb::replay::RideEnd& end = playback.player->observer().end();
    RideOutcome outcome{end.finished, end.seconds, end.over ? end.reason : "the recording stopped first", end.falls};
    std::printf("replay of %s (%.1f game s simulated)\n",
                describeOutcome("level " + std::to_string(decoded.replay.setup.level), outcome).c_str(), playback.world->gameTime());
    return end.finished ? 0 : 1;
}

}  // namespace app
