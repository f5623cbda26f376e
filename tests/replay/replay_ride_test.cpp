// A recorded ride of a real level plays back to the same state hashes, bike poses and finish
// time, within this build; a replay whose inputs were changed does not; one of another game
// version, build kind or content is refused; and the command line says so in its exit code.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <chrono>
#include <thread>

#include "platform/physics/physics_body.h"
#include "platform/ui/button.h"
#include "platform/ui/button_presses.h"
#include "qa/autoplay/autoplay_system.h"
#include "qa/autoplay/ride_referee.h"
#include "qa/autoplay/rider_bike.h"
#include "replay/bot_recording.h"
#include "replay/child_verify.h"
#include "replay/game_start.h"
#include "replay/ghost_rider.h"
#include "replay/menu_bot_game.h"
#include "replay/replay_files.h"
#include "replay/replay_verify.h"
#include "replay/ride_companions.h"
#include "replay/ride_recorder.h"
#include "replay/ride_recording.h"
#include "shared/GhostSettings.h"
#include "shared/PrefsHandler.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

using namespace app;
using app::Replay;

// The bot's ride of level 2, recorded once for the tests of this file.
const Replay& levelTwo() {
    static const Replay replay = [] {
        Options o;
        o.level = 2;
        o.seed = 5;
        BotRecording r = recordBotRide(o);
        EXPECT_EQ(r.error, "");
        return r.replay;
    }();
    return replay;
}

TEST(ReplayRide, ARecordedRideOfALevelReplaysToTheSameHashesAndFinishTime) {
    const Replay& r = levelTwo();
    ASSERT_TRUE(r.end.finished) << r.end.reason;
    EXPECT_GT(r.end.seconds, 20);
    // A hash a second of game time, a pose a tenth of a second of the ride.
    EXPECT_GE(r.hashes.size(), std::size_t(r.end.seconds));
    EXPECT_GE(double(r.poses.size()) + 1, r.end.seconds * 10);
    std::vector<std::uint8_t> bytes = app::encodeReplay(r);
    EXPECT_LT(bytes.size(), 20u * 1024);
    ReplayCheck check = verifyReplay(bytes);
    EXPECT_EQ(check.verdict, ReplayVerdict::Reproduces) << check.reason;
    EXPECT_EQ(check.replayed, r.end);
    EXPECT_EQ(check.replayed.seconds, r.end.seconds);
    EXPECT_GE(check.gameSeconds, r.end.seconds);
    // And again: a process verifies as many replays as it is handed.
    EXPECT_EQ(verifyReplay(bytes).verdict, ReplayVerdict::Reproduces);
}

TEST(ReplayRide, AReplayWhoseRidingWasChangedDoesNotReproduce) {
    const Replay& r = levelTwo();
    struct Case {
        const char* what;
        std::function<void(Replay&)> change;
        std::string reasonStart;
        bool impossibleInput;  // a press the ride could not make, not the ride going otherwise
    };
    const Case cases[] = {
        {"no throttle for two seconds",
         [](Replay& t) {
             for (std::size_t i = t.frames.size() / 2; i < t.frames.size() / 2 + 120; ++i) t.frames[i].throttle = 0;
         },
         "the state differs from the recording after ", false},
        {"a faster claimed finish", [](Replay& t) { t.end.seconds -= 1; }, "the ride finished in ", false},
        {"a ghost pose moved", [](Replay& t) { t.poses[t.poses.size() / 2].y += 300; }, "the bike is elsewhere than recorded ", false},
        {"a press of a button that is not there",
         [](Replay& t) {
             t.presses.push_back({30, "Nowhere/Button"});
         },
         "frame 30 pressed the button Nowhere/Button", true},
    };
    for (const Case& c : cases) {
        Replay tampered = r;
        c.change(tampered);
        ReplayCheck check = verifyReplay(app::encodeReplay(tampered));
        EXPECT_EQ(check.verdict, ReplayVerdict::Differs) << c.what;
        EXPECT_EQ(check.reason.rfind(c.reasonStart, 0), 0u) << c.what << ": " << check.reason;
        EXPECT_EQ(check.impossibleInput, c.impossibleInput) << c.what;
    }
}

TEST(ReplayRide, AReplayThisBuildCannotPlayIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        std::function<void(Replay&)> change;
        std::string reason;
    };
    const Case cases[] = {
        {"another game version", [](Replay& t) { t.start.gameVersion = "9.9"; },
         "recorded by game version 9.9; this is version " + sb::replay::thisGameVersion()},
        {"another build kind", [](Replay& t) { t.start.buildKind = "MSVC-19 Release arm64"; },
         "recorded by a build of another kind (MSVC-19 Release arm64); this build is " + sb::replay::thisBuildKind()},
        {"a level the game lacks", [](Replay& t) { t.setup.level = game::LevelIndex::ofNumber(99); },
         "it rides level 99; this game has levels 1 to 20"},
        {"a bike the game lacks", [](Replay& t) { t.setup.bike = 40; }, "it rides bike 40; this game has bikes 0 to "},
    };
    for (const Case& c : cases) {
        Replay other = levelTwo();
        c.change(other);
        ReplayCheck check = verifyReplay(app::encodeReplay(other));
        EXPECT_EQ(check.verdict, ReplayVerdict::Refused) << c.what;
        EXPECT_EQ(check.reason.rfind(c.reason, 0), 0u) << c.what << ": " << check.reason;
    }
}

TEST(ReplayRide, TheCommandLineRecordsVerifiesAndRefusesWithItsExitCodes) {
    sbtest::TempFolder folder("replay-cli");
    std::string file = (folder / "ride.sbreplay").string();
    sbtest::ProgramRun rec = sbtest::runGame("--headless --level 1 --autoplay --record " + sbtest::shellWord(file));
    ASSERT_EQ(rec.exitCode, 0) << rec.output;
    EXPECT_EQ(rec.output.rfind("recorded the ride to " + file, 0), 0u) << rec.output;

    sbtest::ProgramRun ok = sbtest::runGame("--headless --replay " + sbtest::shellWord(file) + " --verify");
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_NE(ok.output.find("reproduces: level 1 on bike 0 finished in "), std::string::npos) << ok.output;

    sbtest::ProgramRun play = sbtest::runGame("--headless --replay " + sbtest::shellWord(file));
    EXPECT_EQ(play.exitCode, 0) << play.output;
    EXPECT_EQ(play.output.rfind("replay of level 1 finished in ", 0), 0u) << play.output;

    // A changed input with a checksum to match: a replay for this build that goes otherwise.
    std::string recorded = folder.read("ride.sbreplay");
    app::DecodedReplay d = app::decodeReplay(std::vector<std::uint8_t>(recorded.begin(), recorded.end()));
    ASSERT_TRUE(d.ok()) << d.problem;
    for (std::size_t i = 600; i < 900; ++i) d.replay.frames[i].throttle = 0;
    auto changed = app::encodeReplay(d.replay);
    folder.write("changed.sbreplay", std::string(changed.begin(), changed.end()));
    sbtest::ProgramRun differs = sbtest::runGame("--headless --replay " + sbtest::shellWord(folder / "changed.sbreplay") + " --verify");
    EXPECT_EQ(differs.exitCode, 1) << differs.output;
    EXPECT_NE(differs.output.find("does not reproduce: level 1 on bike 0: the state differs"), std::string::npos) << differs.output;

    std::string text = folder.write("notes.txt", "not a ride\n").string();
    sbtest::ProgramRun refused = sbtest::runGame("--headless --replay " + sbtest::shellWord(text) + " --verify");
    EXPECT_EQ(refused.exitCode, 2) << refused.output;
    EXPECT_NE(refused.output.find("refused: not a replay"), std::string::npos) << refused.output;
    EXPECT_EQ(folder.read("notes.txt"), "not a ride\n");

    sbtest::ProgramRun missing = sbtest::runGame("--headless --replay " + sbtest::shellWord(folder / "none.sbreplay") + " --verify");
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    EXPECT_NE(missing.output.find("none.sbreplay: no such file"), std::string::npos) << missing.output;

    EXPECT_NE(sbtest::runGame("--headless --autoplay --record " + sbtest::shellWord(file)).exitCode, 0);
    EXPECT_NE(sbtest::runGame("--replay " + sbtest::shellWord(file) + " --verify").exitCode, 0);
}

}  // namespace

namespace {

TEST(ReplayRide, AGhostRidingAlongChangesNothingInTheRide) {
    const Replay& alone = levelTwo();
    Options o;
    o.level = 2;
    o.seed = 5;
    BotRecording withGhost = recordBotRide(o, [&](const app::RideSetup& s) {
        EXPECT_EQ(s.level, game::LevelIndex::ofNumber(2));
        return std::optional<Replay>(alone);
    });
    ASSERT_EQ(withGhost.error, "");
    EXPECT_TRUE(withGhost.ghostShown);
    EXPECT_EQ(withGhost.replay.hashes, alone.hashes);
    EXPECT_EQ(withGhost.replay.poses, alone.poses);
    EXPECT_EQ(withGhost.replay.end, alone.end);
}

}  // namespace

namespace {

// Presses a button by name in the input phase of the given frames, as the window's devices do.
class Presser : public sb::FrameSystem {
public:
    Presser(sb::World& world, std::vector<std::pair<std::uint64_t, std::string>> presses) : world_(world), presses_(std::move(presses)) {}
    void input() override {
        for (auto& [frame, name] : presses_)
            if (frame == world_.frameCount())
                if (sb::SceneObject* o = world_.find(name)) pressed_ += o->findComponent<sb::Button>()->press() ? 1 : 0;
    }
    int pressed_ = 0;

private:
    sb::World& world_;
    std::vector<std::pair<std::uint64_t, std::string>> presses_;
};

// The riding bot's ride of level 2 that levelTwo() records, headless.
Options botRideOfLevelTwo() {
    Options o;
    o.level = 2;
    o.seed = 5;
    o.headless = true;
    o.autoplay = true;
    return o;
}

TEST(ReplayRide, APauseAndResumePressedDuringTheRideArePlayedBack) {
    const Options o = botRideOfLevelTwo();
    GameStart game = startGame(o);
    ASSERT_EQ(game.error, "");
    sb::World& world = *game.world;
    world.addSystem(autoplayFor(world, o));
    // Well into the ride (the intro and countdown take about nine seconds): two seconds of pause.
    Presser& presser = world.addSystem(std::make_unique<Presser>(
        world, std::vector<std::pair<std::uint64_t, std::string>>{{1200, "PauseButton"}, {1320, "ResumeButton"}}));
    RideRecorder& recorder = world.addSystem(std::make_unique<RideRecorder>(world, rideBeginningOf(o)));
    for (int frame = 0; frame < 60 * 200 && !recorder.over(); ++frame) world.frame(1.0 / 60);
    ASSERT_EQ(presser.pressed_, 2);
    Replay r = recorder.replay();
    game.world.reset();  // done with it before the checks
    ASSERT_EQ(r.presses.size(), 2u);
    EXPECT_EQ(r.presses[0].button.ends_with("/PauseButton"), true) << r.presses[0].button;
    EXPECT_EQ(r.presses[1].frame - r.presses[0].frame, 120u);
    EXPECT_TRUE(r.end.finished);
    // The pause froze the game clock: the ride's hashes and time differ from the unpaused ride's.
    EXPECT_NE(r.hashes, levelTwo().hashes);
    ReplayCheck check = verifyReplay(app::encodeReplay(r));
    EXPECT_EQ(check.verdict, ReplayVerdict::Reproduces) << check.reason;
    // Without the presses the ride goes otherwise.
    r.presses.clear();
    EXPECT_EQ(verifyReplay(app::encodeReplay(r)).verdict, ReplayVerdict::Differs);
}

}  // namespace

namespace {

TEST(ReplayRide, AReplayVerifiesInAProcessOfItsOwnWhileTheCallerGoesOn) {
    sbtest::TempFolder folder("child-verify");
    std::vector<std::uint8_t> good = app::encodeReplay(levelTwo());
    Replay slower = levelTwo();
    slower.end.seconds += 2;
    struct Case {
        std::vector<std::uint8_t> bytes;
        ReplayVerdict verdict;
        std::string lineStart;
    };
    const Case cases[] = {
        {good, ReplayVerdict::Reproduces, "reproduces: level 2 on bike 0 finished in "},
        {app::encodeReplay(slower), ReplayVerdict::Differs, "does not reproduce: level 2 on bike 0: the ride finished in "},
        {{'n', 'o'}, ReplayVerdict::Refused, "refused: not a replay"},
    };
    for (const Case& c : cases) {
        ChildVerify child(STUNTBIKE_BINARY, c.bytes, folder.path(), {});
        std::optional<ChildVerify::Answer> answer;
        while (!(answer = child.poll())) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(answer->verdict, c.verdict) << answer->line;
        EXPECT_EQ(answer->line.rfind(c.lineStart, 0), 0u) << answer->line;
    }
    // The files it kept meanwhile are gone.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace

namespace {

// The bot rides level 2 again with the ghost of its own recorded ride: the ghost keeps to the
// bike all the way (the same ride), and the settings' switch hides it.
struct GhostRide {
    std::vector<double> apart;  // each frame it showed: metres along the course between the ghost and the bike
    int framesShown() const { return int(apart.size()); }
};

GhostRide rideWithOwnGhost(bool ghostOn) {
    const Replay& own = levelTwo();  // recorded before this game starts
    const Options o = botRideOfLevelTwo();
    GameStart game = startGame(o);
    EXPECT_EQ(game.error, "");
    sb::World& world = *game.world;
    game::GhostSettings::setShown(world.prefs(), ghostOn);
    world.addSystem(autoplayFor(world, o));
    world.addSystem(std::make_unique<RideRecorder>(world, rideBeginningOf(o)));  // steps the inputs as the recording did
    GhostRider& ghost =
        world.addSystem(std::make_unique<GhostRider>(world, 0, [&own](const app::RideSetup&) { return std::optional<Replay>(own); }));
    RideReferee referee(world, 600);
    GhostRide out;
    for (int frame = 0; frame < 60 * 200 && !referee.check(); ++frame) {
        world.frame(1.0 / 60);
        sb::SceneObject* figure = ghost.figure();
        sb::MotorbikeController* bike = riderBike(world);
        if (!figure || !bike) continue;
        out.apart.push_back(std::abs(double(figure->transform().position().z - bike->transform().position().z)));
        EXPECT_EQ(figure->findComponent<sb::PhysicsBody>(), nullptr);
    }
    return out;
}

TEST(ReplayRide, TheGhostOfARideKeepsToItAndTheSwitchHidesIt) {
    GhostRide shown = rideWithOwnGhost(true);
    // Shown from the ride's start to its end, on the bike but for the blend between poses a
    // tenth of a second apart; in the last tenth, past the last pose, it waits at the finish.
    ASSERT_GT(shown.framesShown(), 60 * 20);
    EXPECT_LT(*std::max_element(shown.apart.begin(), shown.apart.end() - 6), 0.15);
    EXPECT_EQ(rideWithOwnGhost(false).framesShown(), 0);
}

}  // namespace

namespace {

// A game that starts at the menus and, a while later, rides level 2, recorded from the frame its
// gameplay scene came in: a player's first ride of a game.
TEST(ReplayRide, ARideStartedFromTheMenusReplaysFromWhereTheGameStood) {
    sbtest::MenuBotGame menu = sbtest::menuBotGame();
    ASSERT_EQ(menu.game.error, "");
    const Options& o = menu.options;
    sb::World& world = menu.world();
    PrefsHandler::setSelectedLevel(1);
    PrefsHandler::setVehicleSelected(0);
    world.scenes().load("GamePlay");  // as the level list does
    sb::ClockReading before = world.clockReading();
    world.frame(1.0 / 60);
    ASSERT_EQ(world.scenes().activeName(), "GamePlay");
    RideRecorder& recorder = world.addSystem(std::make_unique<RideRecorder>(world, joinedRideBeginning(world, o, before)));
    for (int frame = 0; frame < 60 * 200 && !recorder.over(); ++frame) world.frame(1.0 / 60);
    Replay second = recorder.replay();
    menu.game.world.reset();  // done with it before the checks

    ASSERT_TRUE(second.start.joined);
    EXPECT_EQ(second.start.joined->clocks, before);
    EXPECT_GT(before.gameTime, 2);
    EXPECT_EQ(second.setup.level, game::LevelIndex::ofNumber(2));
    ASSERT_TRUE(second.end.finished) << second.end.reason;
    // The ride's time counts from its own start, not from the game's.
    EXPECT_NEAR(second.end.seconds, levelTwo().end.seconds, 5);
    ReplayCheck check = verifyReplay(app::encodeReplay(second));
    EXPECT_EQ(check.verdict, ReplayVerdict::Reproduces) << check.reason;
    EXPECT_EQ(check.replayed, second.end);
}

}  // namespace

namespace {

// One game from the menus, two rides: the first to its end, then on to the second (back through
// the main menu, or restarted straight from the ride's scene), recorded from the frame its
// gameplay scene came in. What the first ride left behind in the game (its bodies went out of
// the physics, the bot's last riding input, its values and clocks moved on) must not make the
// second one go otherwise when it is played back in a game of its own.
TEST(ReplayRide, ALaterRideOfTheSameGameReplaysFromWhereTheGameStood) {
    struct Case {
        int firstLevel;
        bool throughTheMenu;
        LevelFlow flow;
    };
    const Case cases[] = {
        {2, true, LevelFlow::Controller}, {3, true, LevelFlow::Controller}, {2, false, LevelFlow::Controller},
        {1, true, LevelFlow::Controller}, {1, true, LevelFlow::Rider},      {2, false, LevelFlow::Rider},
    };
    for (const Case& c : cases) {
        sbtest::MenuBotGame menu = sbtest::menuBotGame(c.flow);
        ASSERT_EQ(menu.game.error, "");
        const Options& o = menu.options;
        sb::World& world = menu.world();
        std::vector<Replay> rides;
        for (int level : {c.firstLevel, 2}) {
            PrefsHandler::setSelectedLevel(level - 1);
            PrefsHandler::setVehicleSelected(0);
            world.scenes().load("GamePlay");  // as the level list (or the restart button) does
            sb::ClockReading before = world.clockReading();
            world.frame(1.0 / 60);
            ASSERT_EQ(world.scenes().activeName(), "GamePlay");
            RideRecorder& recorder = world.addSystem(std::make_unique<RideRecorder>(world, joinedRideBeginning(world, o, before)));
            for (int frame = 0; frame < 60 * 200 && !recorder.over(); ++frame) world.frame(1.0 / 60);
            rides.push_back(recorder.replay());
            recorder.stop();
            if (c.throughTheMenu) world.scenes().load("MainMenu");  // as the win panel's continue button does
            world.advance(1.5);
        }
        menu.game.world.reset();  // done with it before the checks

        const Replay& second = rides[1];
        std::string what = "level 2 after level " + std::to_string(c.firstLevel) + (c.throughTheMenu ? " and the menu" : " restarted") +
                           (c.flow == LevelFlow::Rider ? " (rider flow)" : "");
        ASSERT_TRUE(rides[0].end.finished) << what;
        ASSERT_TRUE(second.end.finished) << what << ": " << second.end.reason;
        ASSERT_EQ(second.setup.level, game::LevelIndex::ofNumber(2));
        ReplayCheck check = verifyReplay(app::encodeReplay(second));
        EXPECT_EQ(check.verdict, ReplayVerdict::Reproduces) << what << ": " << check.reason;
        EXPECT_EQ(check.replayed, second.end) << what;
    }
}

}  // namespace

namespace {

// The restart key in the middle of a ride: the level comes again at once, without its intro or
// the objective panel, as a ride of its own (recorded from the frame its scene came in), and
// that ride plays back in a game of its own.
TEST(ReplayRide, ARideRestartedAtOnceIsANewRideThatReplays) {
    for (LevelFlow flow : {LevelFlow::Controller, LevelFlow::Rider}) {
        std::string what = flow == LevelFlow::Rider ? "rider flow" : "level-controller flow";
        sbtest::MenuBotGame menu = sbtest::menuBotGame(flow);
        ASSERT_EQ(menu.game.error, "");
        const Options& o = menu.options;
        sb::World& world = menu.world();
        PrefsHandler::setSelectedLevel(1);
        PrefsHandler::setVehicleSelected(0);
        world.scenes().load("GamePlay");
        world.advance(12);  // into the ride
        sb::SceneObject* key = sb::findByPath(world, "RestartKey");
        ASSERT_NE(key, nullptr) << what;
        ASSERT_TRUE(key->findComponent<sb::Button>()->press()) << what;
        sb::ClockReading before = world.clockReading();
        world.frame(1.0 / 60);  // the scene comes in at the end of this frame
        RideRecorder& recorder = world.addSystem(std::make_unique<RideRecorder>(world, joinedRideBeginning(world, o, before)));
        double started = world.gameTime();
        for (int frame = 0; frame < 60 * 200 && !recorder.over(); ++frame) world.frame(1.0 / 60);
        Replay ride = recorder.replay();
        double played = world.gameTime() - started;
        menu.game.world.reset();

        ASSERT_TRUE(ride.end.finished) << what << ": " << ride.end.reason;
        // No intro (several seconds) before the ride: it ends about a ride's time after the load.
        EXPECT_NEAR(played, ride.end.seconds, 2.5) << what;
        ReplayCheck check = verifyReplay(app::encodeReplay(ride));
        EXPECT_EQ(check.verdict, ReplayVerdict::Reproduces) << what << ": " << check.reason;
        EXPECT_EQ(check.replayed, ride.end) << what;
    }
}

}  // namespace

namespace {

// A run started at a level (--level 2 --record FILE): the restart key in the middle of the ride
// brings a new ride, recorded on its own from the frame its scene came in (the first stops), so
// the file holds the restarted ride with its own time, and it plays back.
TEST(ReplayRide, ARestartInARunStartedAtALevelRecordsTheNewRide) {
    sbtest::TempFolder folder("restart-record");
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.level = 2;
    o.seed = 3;
    o.record = (folder / "ride.sbreplay").string();
    GameStart game = startGame(o);
    ASSERT_EQ(game.error, "");
    sb::World& world = *game.world;
    world.addSystem(autoplayFor(world, o));
    RideCompanions companions(world, o);
    auto frame = [&] {
        world.frame(companions.step(1.0 / 60));
        companions.afterFrame();
    };
    for (int i = 0; i < 60 * 14; ++i) frame();
    sb::SceneObject* key = sb::findByPath(world, "RestartKey");
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->findComponent<sb::Button>()->press());
    const double restartedAt = world.gameTime();
    for (int i = 0; i < 60 * 200 && !std::filesystem::exists(o.record); ++i) frame();
    const double played = world.gameTime() - restartedAt;
    game.world.reset();

    FileBytes file = readReplayFile(o.record);
    ASSERT_EQ(file.problem, "");
    app::DecodedReplay ride = app::decodeReplay(file.bytes);
    ASSERT_TRUE(ride.ok()) << ride.problem;
    EXPECT_TRUE(ride.replay.start.joined);  // it began with the restart, not with the run
    ASSERT_TRUE(ride.replay.end.finished) << ride.replay.end.reason;
    EXPECT_NEAR(played, ride.replay.end.seconds, 2.5);  // the restarted ride's own time
    ReplayCheck check = verifyReplay(file.bytes);
    EXPECT_EQ(check.verdict, ReplayVerdict::Reproduces) << check.reason;
}

}  // namespace
