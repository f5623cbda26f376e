/*
 * Puts a replay through the same checks as headless playback, then opens the game window on it.
 */
#include "app/runs/replay_run.h"

#include <cstdio>

#include "app/runs/window_run.h"
#include "replay/replay_playback.h"
#include "replay/replay_verify.h"

namespace app {

int runReplayWindow(const Options& options) {
    std::string problem;
    std::optional<Replay> replay = playableReplay(options, problem);
    if (!replay) {
        std::fprintf(stderr, "stuntbike: refused: %s\n", problem.c_str());
        return int(ReplayVerdict::Refused);
    }
    // Settings come from the recording; just the content folder and debugDraw are the caller's.
    Options o = playbackOptions(*replay, options.contentDir);
    o.headless = false;
    o.debugDraw = options.debugDraw;
    return runWindow(o, &*replay);
}

}  // namespace app
