#include "replay/replay_playback.h"

#include "platform/input/riding_input.h"
#include "replay/game_start.h"
#include "replay/replay_verify.h"
#include "replay/ride_recorder.h"
#include "shared/GameSession.h"

namespace app {

Options playbackOptions(const Replay& replay, const std::filesystem::path& contentDir) {
    Options o;
    o.headless = true;
    o.contentDir = contentDir;
    o.level = replay.setup.level.number();
    o.bike = replay.setup.bike;
    o.flow = replay.setup.flow == 1 ? LevelFlow::Rider : LevelFlow::Controller;
    o.seed = replay.start.seed;
    o.replay = "replay";  // keeps the saved game a throw-away one
    return o;
}

Playback startPlayback(const Replay& replay, const std::filesystem::path& contentDir) {
    Playback p;
    Options o = playbackOptions(replay, contentDir);
    if (std::string problem = setupProblem(replay.setup, o.contentDir); !problem.empty()) {
        p.error = problem;
        return p;
    }
    GameStart game = startGame(o);
    if (!game.error.empty()) {
        p.error = game.error;
        return p;
    }
    p.world = std::move(game.world);
    if (const auto& joined = replay.start.joined) {
        // Where the recorded game stood: its session's values and clocks, then the frame at
        // whose end the gameplay scene came in, then the riding input that frame left and its
        // random source from the recorded seed.
        std::vector<game::GameSession::NamedValue> values;
        for (const auto& v : joined->sessionValues) values.push_back({v.name, v.value});
        if (std::string unknown = game::GameSession::of(*p.world).setNamedValues(values); !unknown.empty()) {
            p.error = "it joined a game with a value this game does not have (" + unknown + ")";
            p.world.reset();
            return p;
        }
        p.world->resumeClocksAt(joined->clocks);
        p.world->frame(joined->loadStep);
        if (auto* in = p.world->service<sb::RidingInput>()) *in = ridingInputOf(joined->input);
        p.world->random().reseed(replay.start.seed);
    }
    p.player = &p.world->addSystem(std::make_unique<RidePlayer>(*p.world, replay));
    return p;
}

void Playback::playAll() {
    while (player->framesLeft()) world->frame(player->nextStep());
}

}  // namespace app
