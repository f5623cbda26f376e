// Replays that claim what no game reaches: clocks set far on where the recording joined the
// game (where a frame's step no longer moves game time, so a difference of clock readings
// would time the ride at nothing), a time scale the game never sets, frames that last longer
// than the level's clock allows; and replays that claim much and hold little, whose playback
// stops at the first state hash that differs or at the ride's end.
#include <gtest/gtest.h>

#include <cmath>

#include "qa/autoplay/autoplay_system.h"
#include "replay/best_runs.h"
#include "replay/bot_recording.h"
#include "replay/game_start.h"
#include "replay/menu_bot_game.h"
#include "replay/replay_imports.h"
#include "replay/replay_verify.h"
#include "replay/ride_companions.h"
#include "replay/ride_limits.h"
#include "replay/ride_recorder.h"
#include "shared/PrefsHandler.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

using namespace app;
using app::Replay;

// The bot's ride of level 2 from the menus, in a game whose clocks were set to `clockSeconds`
// before the gameplay scene came in, every frame `stepTicks` long.
Replay rideJoinedAt(double clockSeconds, int stepTicks) {
    sbtest::MenuBotGame menu = sbtest::menuBotGame();
    const Options& o = menu.options;
    sb::World& world = menu.world();
    PrefsHandler::setSelectedLevel(1);
    PrefsHandler::setVehicleSelected(0);
    world.scenes().load("GamePlay");
    sb::ClockReading before = world.clockReading();
    before.realTime = before.gameTime = clockSeconds;
    world.resumeClocksAt(before);
    double step = double(stepTicks) / sb::replay::kTicksPerSecond;
    world.frame(step);
    RideRecorder& recorder = world.addSystem(std::make_unique<RideRecorder>(world, joinedRideBeginning(world, o, before)));
    for (int frame = 0; frame < 60 * 300 && !recorder.over(); ++frame) world.frame(step);
    return recorder.replay();
}

std::string bytesOf(const Replay& r) {
    auto b = encodeReplay(r);
    return {b.begin(), b.end()};
}

TEST(ForgedReplay, ARideJoinedAtClocksNoGameReachesIsTimedByItsTicksAndRefusedAsDamaged) {
    struct Case {
        const char* what;
        double clock;
        int stepTicks;
    };
    const Case cases[] = {
        {"game time 2^60: a step moves it not at all", std::ldexp(1.0, 60), 40},
        {"game time 2^46, 55-tick frames: a step moves it by two thirds", std::ldexp(1.0, 46), 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Replay forged = rideJoinedAt(c.clock, c.stepTicks);
        ASSERT_TRUE(forged.end.over);
        // The ride's time is its frames' ticks from its start to its end: all of the frames but
        // the intro's, not what the clocks' readings differ by (nothing, or two thirds of it).
        double framesSeconds = double(sb::replay::stepTicksOf(forged.frames)) / sb::replay::kTicksPerSecond;
        EXPECT_GT(forged.end.seconds, 0.75 * framesSeconds) << forged.end.seconds << " of " << framesSeconds;
        EXPECT_LE(forged.end.seconds, framesSeconds);

        std::string expected = "damaged: a real time of " + fmt::format("{}", c.clock) + " s where the recording joined the game (at most ";
        ReplayCheck check = verifyReplay(encodeReplay(forged));
        EXPECT_EQ(check.verdict, ReplayVerdict::Refused);
        EXPECT_EQ(check.reason.rfind(expected, 0), 0u) << check.reason;
        EXPECT_EQ(check.framesPlayed, 0u);

        sbtest::TempFolder data("forged-import");
        std::string file = data.write("replays/import/forged.sbreplay", bytesOf(forged)).string();
        std::vector<std::string> lines = importReplays(data.path(), builtInContentFolder());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("forged.sbreplay refused: " + expected, 0), 0u) << lines[0];
        EXPECT_EQ(data.read("replays/import/refused/forged.sbreplay"), bytesOf(forged));
        EXPECT_FALSE(keptBestRun(data.path(), forged.setup));

        data.write("forged.sbreplay", bytesOf(forged));
        sbtest::ProgramRun run = sbtest::runGame("--headless --replay " + sbtest::shellWord(data.path() / "forged.sbreplay") + " --verify");
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
    }
}

// Where a ride joined a game, its time scale is one the game sets.
TEST(ForgedReplay, AJoinedTimeScaleIsOneTheGameSets) {
    for (double scale : {0.0, double(0.0001f), 0.8, 1.0}) EXPECT_TRUE(isGameTimeScale(scale)) << scale;
    for (double scale : {0.0001, 0.5, 0.9999, 2.0}) EXPECT_FALSE(isGameTimeScale(scale)) << scale;
    Replay r;
    r.start = {sb::replay::thisGameVersion(), sb::replay::thisBuildKind(), 1, {}};
    r.start.joined = sb::replay::SessionJoin{{40, 30, 0.5, 0, 2400}, 1.0 / 60, {}, {}};
    r.frames.resize(10, {40, 0, 0, 0, 0});
    EXPECT_EQ(decodeReplay(encodeReplay(r)).problem,
              "damaged: a time scale of 0.5 where the recording joined the game (the game sets 0, 0.0001, 0.8 and 1)");
    r.start.joined->clocks.timeScale = 0.8;
    EXPECT_EQ(decodeReplay(encodeReplay(r)).problem, "");
}

// A ride claiming frames far beyond its level's clock is refused before it is played, however
// few bytes say so: 1,728,000 frames of 1/60 s (eight hours) fit in one run of each column.
TEST(ForgedReplay, FramesLongerThanTheLevelsClockAllowsAreRefusedUnplayed) {
    Replay r;
    r.start = {sb::replay::thisGameVersion(), sb::replay::thisBuildKind(), 1, {}};
    r.setup = {game::LevelIndex::ofNumber(2), 0, 0};
    double most = longestRideSeconds(r.setup);  // level 2's clock of 2:30 allows 145 s
    EXPECT_DOUBLE_EQ(most, 145 / 0.8 + kRideMarginSeconds);
    r.frames.assign(1728000, {40, 0, 0, 0, 0});
    std::vector<std::uint8_t> bytes = encodeReplay(r);
    EXPECT_LT(bytes.size(), 120u);
    ReplayCheck check = verifyReplay(bytes);
    EXPECT_EQ(check.verdict, ReplayVerdict::Refused);
    EXPECT_EQ(check.reason, fmt::format("damaged: its frames last 28800.0 s, longer than its ride may ({:.1f} s) on level 2", most));
    EXPECT_EQ(check.framesPlayed, 0u);
    // Frames of a tick each, within the time, but more than 240 a second of it.
    r.frames.assign(300000, {1, 0, 0, 0, 0});
    EXPECT_EQ(decodeReplay(encodeReplay(r)).problem,
              fmt::format("damaged: 300000 frames, more than 240 a second of the {:.1f} s its ride may last on level 2", most));
}

// What a file claims beyond what it holds is not played: a playback stops at the first state
// hash the recording does not have, and at the ride's end.
TEST(ForgedReplay, PlaybackStopsAtTheFirstHashThatDiffersAndAtTheRidesEnd) {
    Replay empty;
    empty.start = {sb::replay::thisGameVersion(), sb::replay::thisBuildKind(), 1, {}};
    empty.setup = {game::LevelIndex::ofNumber(2), 0, 0};
    empty.frames.assign(150000, {2, 0, 0, 0, 0});  // 125 s, no hashes
    ReplayCheck check = verifyReplay(encodeReplay(empty));
    EXPECT_EQ(check.verdict, ReplayVerdict::Differs);
    EXPECT_EQ(check.reason, "the playback gave 1 state hashes; the recording has 0");
    EXPECT_LE(check.framesPlayed, 1201u);  // one second of 2-tick frames

    Options o;
    o.level = 2;
    o.seed = 5;
    BotRecording ride = recordBotRide(o);
    ASSERT_EQ(ride.error, "");
    ASSERT_TRUE(ride.replay.end.finished);
    std::size_t frames = ride.replay.frames.size();
    Replay longer = ride.replay;
    longer.frames.resize(frames + 5000, longer.frames.back());
    check = verifyReplay(encodeReplay(longer));
    EXPECT_EQ(check.verdict, ReplayVerdict::Differs);
    EXPECT_EQ(check.reason, fmt::format("the ride ended on playback after {} of the recording's {} frames", frames, frames + 5000));
    EXPECT_EQ(check.framesPlayed, frames);

    Replay changed = ride.replay;  // no throttle from the middle on: the state goes otherwise there
    for (std::size_t i = frames / 2; i < frames; ++i) changed.frames[i].throttle = 0;
    check = verifyReplay(encodeReplay(changed));
    EXPECT_EQ(check.verdict, ReplayVerdict::Differs);
    EXPECT_EQ(check.reason.rfind("the state differs from the recording after ", 0), 0u) << check.reason;
    EXPECT_LT(check.framesPlayed, frames / 2 + 120);
}

}  // namespace
