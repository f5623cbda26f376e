/*
 * Plays one whole ride with the autoplay bot, as fast as frames can be computed, and returns its
 * recording. It starts a game, adds the bot, the recorder and perhaps a ghost as systems, then
 * steps the world until the recorder is done.
 */
#include "replay/bot_recording.h"

#include "qa/autoplay/autoplay_system.h"
#include "replay/game_start.h"
#include "replay/ride_recorder.h"
#include "replay/ride_recording.h"

namespace app {

BotRecording recordBotRide(const Options& options, GhostRider::RunFinder ghost) {
    BotRecording out;
    Options o = options;
    o.headless = true;
    o.autoplay = true;
    GameStart game = startGame(o);
    if (!game.error.empty()) {
        out.error = game.error;
        return out;
    }
    sb::World& world = *game.world;
    world.addSystem(autoplayFor(world, o));
    RideRecorder& recorder = world.addSystem(std::make_unique<RideRecorder>(world, rideBeginningOf(o)));
    GhostRider* rider = ghost ? &world.addSystem(std::make_unique<GhostRider>(world, rideBeginningOf(o).setup.flow, ghost)) : nullptr;
    // Intros and countdowns come before the ride; the observer ends a ride on time well before this.
    constexpr double kStep = 1.0 / 60;
    // The bound stops a game whose ride never begins or ends; its 300 spare seconds are 18000
    // frames of 1/60 s.
    for (long frame = 0; !recorder.over() && frame < long((RideObserver::kRideLimitSeconds + 300) / kStep); ++frame) {
        world.frame(kStep);
        if (rider && rider->figure()) out.ghostShown = true;
    }
    // Taken before the return destroys the game, and with it the recorder. The replay is filled in
    // even when problem() has something to say, so callers should look at the error first.
    out.replay = recorder.replay();
    out.error = recorder.problem();
    return out;
}

}  // namespace app
