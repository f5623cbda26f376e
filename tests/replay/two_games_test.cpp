// Two games in one process, each with its own world and game session, ride side by side,
// frame for frame in turn, and each rides exactly as it does alone; a replay verifies a few
// frames at a time beside a game that goes on.
#include <gtest/gtest.h>

#include "level/GameplayController.h"
#include "qa/autoplay/autoplay_system.h"
#include "replay/bot_recording.h"
#include "replay/game_start.h"
#include "replay/replay_verify.h"
#include "replay/ride_recorder.h"
#include "replay/ride_recording.h"

namespace {

using namespace app;

struct Game {
    GameStart start;
    RideRecorder* recorder = nullptr;
};

// A bot's game at the options' level, recording its ride (as recordBotRide sets one up).
Game botGame(Options o) {
    o.headless = true;
    o.autoplay = true;
    Game g{startGame(o)};
    EXPECT_EQ(g.start.error, "");
    sb::World& world = *g.start.world;
    world.makeCurrent();
    world.addSystem(autoplayFor(world, o));
    g.recorder = &world.addSystem(std::make_unique<RideRecorder>(world, rideBeginningOf(o)));
    return g;
}

Options levelOptions(int level, std::uint64_t seed, LevelFlow flow) {
    Options o;
    o.level = level;
    o.seed = seed;
    o.flow = flow;
    return o;
}

TEST(TwoGames, TwoRidesInterleavedFrameByFrameEachMatchTheirSoloRideBitForBit) {
    const Options a = levelOptions(2, 5, LevelFlow::Controller), b = levelOptions(7, 11, LevelFlow::Rider);
    const BotRecording soloA = recordBotRide(a), soloB = recordBotRide(b);
    ASSERT_EQ(soloA.error, "");
    ASSERT_EQ(soloB.error, "");
    ASSERT_TRUE(soloA.replay.end.over);
    ASSERT_TRUE(soloB.replay.end.over);

    Game ga = botGame(a), gb = botGame(b);
    constexpr double kStep = 1.0 / 60;
    int shared = 0;  // frames in which both games rode
    for (long frame = 0; frame < long((RideObserver::kRideLimitSeconds + 300) / kStep); ++frame) {
        bool aRides = !ga.recorder->over(), bRides = !gb.recorder->over();
        if (!aRides && !bRides) break;
        if (aRides) ga.start.world->frame(kStep);
        if (bRides) gb.start.world->frame(kStep);
        shared += aRides && bRides;
    }
    EXPECT_GT(shared, 600) << "the two rides overlapped for ten seconds at least";
    // Each game's flags are its own: the one that finished says so, whatever the other does.
    EXPECT_NE(&GameplayController::gameEnd(*ga.start.world), &GameplayController::gameEnd(*gb.start.world));
    for (auto [game, solo] : {std::pair{&ga, &soloA}, std::pair{&gb, &soloB}}) {
        const Replay& together = game->recorder->replay();
        SCOPED_TRACE(together.setup.level.number());
        EXPECT_EQ(game->recorder->problem(), "");
        EXPECT_EQ(together.hashes, solo->replay.hashes);
        EXPECT_EQ(together.poses, solo->replay.poses);
        EXPECT_EQ(together.frames, solo->replay.frames);
        EXPECT_EQ(together.presses, solo->replay.presses);
        EXPECT_EQ(together.end, solo->replay.end);
    }
}

TEST(TwoGames, AReplayVerifiesAFewFramesAtATimeBesideAGameThatGoesOn) {
    const BotRecording ride = recordBotRide(levelOptions(2, 5, LevelFlow::Controller));
    ASSERT_EQ(ride.error, "");
    std::vector<std::uint8_t> bytes = encodeReplay(ride.replay);
    Replay changed = ride.replay;
    for (std::size_t i = changed.frames.size() / 3; i < changed.frames.size(); ++i) changed.frames[i].throttle = 0;

    Game player = botGame(levelOptions(7, 11, LevelFlow::Rider));
    sb::World& world = *player.start.world;
    SteppedVerify same(bytes), other(encodeReplay(changed));
    std::optional<ReplayCheck> sameCheck, otherCheck;
    int playerFrames = 0;
    while (!sameCheck || !otherCheck) {
        world.frame(1.0 / 60);
        ++playerFrames;
        if (!sameCheck) sameCheck = same.step(20, &world);
        if (!otherCheck) otherCheck = other.step(20, &world);
        ASSERT_EQ(&sb::World::current(), &world) << "the game that goes on is the current one between its frames";
    }
    EXPECT_GT(playerFrames, 10);
    EXPECT_EQ(sameCheck->verdict, ReplayVerdict::Reproduces) << sameCheck->reason;
    EXPECT_EQ(sameCheck->replayed, ride.replay.end);
    EXPECT_EQ(otherCheck->verdict, ReplayVerdict::Differs);
    // And the game that went on still rides as it does alone.
    for (int n = 0; !player.recorder->over() && n < 60 * 600; ++n) world.frame(1.0 / 60);
    const BotRecording solo = recordBotRide(levelOptions(7, 11, LevelFlow::Rider));
    EXPECT_EQ(player.recorder->replay().hashes, solo.replay.hashes);
    EXPECT_EQ(player.recorder->replay().end, solo.replay.end);
}

}  // namespace
