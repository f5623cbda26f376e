#include "replay/replay_playback.h"

#include "replay/game_start.h"
#include "replay/replay_verify.h"
#include "startup/content_paths.h"

namespace app {

Options playbackOptions(const sb::replay::RideSetup& setup, const std::filesystem::path& contentDir) {
    Options o;
    o.headless = true;
    o.contentDir = contentDir.string();
    o.level = setup.level;
    o.bike = setup.bike;
    o.flow = setup.flow == 1 ? LevelFlow::Rider : LevelFlow::Controller;
    o.seed = setup.seed;
    o.replay = "replay";  // keeps the saved game a throw-away one
    return o;
}

Playback startPlayback(const sb::replay::Replay& replay, const std::filesystem::path& contentDir) {
    Playback p;
    Options o = playbackOptions(replay.setup, contentDir);
    if (std::string problem = setupProblem(replay.setup, app::contentDir(o)); !problem.empty()) {
        p.error = problem;
        return p;
    }
    GameStart game = startGame(o);
    if (!game.error.empty()) {
        p.error = game.error;
        return p;
    }
    p.world = std::move(game.world);
    p.player = &p.world->addSystem(std::make_unique<RidePlayer>(*p.world, replay));
    return p;
}

void Playback::playAll() {
    while (player->framesLeft()) world->frame(player->nextStep());
}

}  // namespace app
