// A recorded ride of a real level plays back to the same state hashes, bike poses and finish
// time, within this build; a replay whose inputs were changed does not; one of another game
// version, build kind or content is refused; and the command line says so in its exit code.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "replay/bot_recording.h"
#include "replay/replay_verify.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

using namespace app;
using sb::replay::Replay;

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
    std::vector<std::uint8_t> bytes = sb::replay::encodeReplay(r);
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
    };
    const Case cases[] = {
        {"no throttle for two seconds",
         [](Replay& t) {
             for (std::size_t i = t.frames.size() / 2; i < t.frames.size() / 2 + 120; ++i) t.frames[i].throttle = 0;
         },
         "the state differs from the recording after "},
        {"a faster claimed finish", [](Replay& t) { t.end.seconds -= 1; }, "the ride finished in "},
        {"a ghost pose moved", [](Replay& t) { t.poses[t.poses.size() / 2].y += 300; }, "the bike is elsewhere than recorded "},
        {"a press of a button that is not there", [](Replay& t) { t.presses.push_back({30, "Nowhere/Button"}); },
         "frame 30 pressed the button Nowhere/Button"},
    };
    for (const Case& c : cases) {
        Replay tampered = r;
        c.change(tampered);
        ReplayCheck check = verifyReplay(sb::replay::encodeReplay(tampered));
        EXPECT_EQ(check.verdict, ReplayVerdict::Differs) << c.what;
        EXPECT_EQ(check.reason.rfind(c.reasonStart, 0), 0u) << c.what << ": " << check.reason;
    }
}

TEST(ReplayRide, AReplayThisBuildCannotPlayIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        std::function<void(Replay&)> change;
        std::string reason;
    };
    const Case cases[] = {
        {"another game version", [](Replay& t) { t.setup.gameVersion = "9.9"; },
         "recorded by game version 9.9; this is version " + sb::replay::thisGameVersion()},
        {"another build kind", [](Replay& t) { t.setup.buildKind = "MSVC-19 Release arm64"; },
         "recorded by a build of another kind (MSVC-19 Release arm64); this build is " + sb::replay::thisBuildKind()},
        {"a level the game lacks", [](Replay& t) { t.setup.level = 99; }, "it rides level 99; this game has levels 1 to 20"},
        {"a bike the game lacks", [](Replay& t) { t.setup.bike = 40; }, "it rides bike 40; this game has bikes 0 to "},
    };
    for (const Case& c : cases) {
        Replay other = levelTwo();
        c.change(other);
        ReplayCheck check = verifyReplay(sb::replay::encodeReplay(other));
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
    sb::replay::DecodedReplay d = sb::replay::decodeReplay(std::vector<std::uint8_t>(recorded.begin(), recorded.end()));
    ASSERT_TRUE(d.ok()) << d.problem;
    for (std::size_t i = 600; i < 900; ++i) d.replay.frames[i].throttle = 0;
    auto changed = sb::replay::encodeReplay(d.replay);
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
