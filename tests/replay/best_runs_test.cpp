// The best run of a level and bike kept as a replay, set against the kept one's own finish
// time; the imports that verify become best runs, the rest are set aside with their reason.
#include <gtest/gtest.h>

#include "replay/best_runs.h"
#include "replay/bot_recording.h"
#include "replay/replay_imports.h"
#include "support/temp_folder.h"

namespace {

using namespace app;
using app::Replay;

// Holds no frames, only a beginning, a setup and an end, which is enough where runs are compared
// by their finish time. The beginning names this very build, since a kept run of another game
// version would count as none.
Replay finishedIn(double seconds, int level = 4, int bike = 1) {
    Replay r;
    r.start = {sb::replay::thisGameVersion(), sb::replay::thisBuildKind(), 1, {}};
    r.setup = {game::LevelIndex::ofNumber(level), bike, 0};
    r.end = {true, true, seconds, "", 0};
    return r;
}

std::string bytesOf(const Replay& r) {
    auto b = app::encodeReplay(r);
    return {b.begin(), b.end()};
}

// The steps share one folder, so each is judged against what the ones before it left, and their
// order matters.
TEST(BestRuns, AFasterFinishReplacesTheKeptRunAndASlowerOneOrALossDoesNot) {
    sbtest::TempFolder data("best-runs");
    struct Step {
        const char* what;
        Replay ride;
        bool kept;
        // Seconds of the run kept for level 4 on bike 1 after the step, whichever bike the step
        // rode: bike 2's 50 s is kept as its own best and leaves 38.5 here.
        double best;
    };
    // At 20 s it is shorter than every finish below, so a comparison by time alone would keep it.
    Replay lost = finishedIn(20);
    lost.end.finished = false;
    lost.end.reason = "time up";
    const Step steps[] = {
        {"the first finish", finishedIn(40), true, 40},
        {"a slower finish", finishedIn(41), false, 40},
        {"as fast", finishedIn(40), false, 40},
        {"a loss, however short", lost, false, 40},
        {"a faster finish", finishedIn(38.5), true, 38.5},
        {"another bike's", finishedIn(50, 4, 2), true, 38.5},
    };
    for (const Step& s : steps) {
        BestRunOffer offer = offerBestRun(data.path(), s.ride);
        EXPECT_EQ(offer.kept, s.kept) << s.what << ": " << offer.line;
        // Only the setup matters here, as the key of the kept run; the 0 seconds are not used.
        std::optional<Replay> kept = keptBestRun(data.path(), finishedIn(0).setup);
        ASSERT_TRUE(kept) << s.what;
        EXPECT_EQ(kept->end.seconds, s.best) << s.what;
    }
    // Goes on from the 38.5 s the loop left: 38.5 - 37 = 1.50.
    EXPECT_EQ(offerBestRun(data.path(), finishedIn(37)).line, "A new best run of level 4 on bike 1: 37.00 s, 1.50 s faster");
    EXPECT_EQ(data.read("replays/export/level-04-bike-1.sbreplay"), data.read("replays/best/level-04-bike-1.sbreplay"));
}

TEST(BestRuns, AKeptRunThisBuildCannotPlayGivesWayToAnyFinish) {
    sbtest::TempFolder data("best-runs");
    std::filesystem::path kept = bestRunFile(data.path(), finishedIn(0).setup);
    // Its 10 s would beat the 60 s offered below, so it can only give way because of its version.
    Replay foreign = finishedIn(10);
    foreign.start.gameVersion = "0.0.1";
    for (const std::string& old : {std::string("not a replay"), bytesOf(foreign)}) {
        data.write(kept.lexically_relative(data.path()), old);
        EXPECT_FALSE(keptBestRun(data.path(), finishedIn(0).setup));
        EXPECT_TRUE(offerBestRun(data.path(), finishedIn(60)).kept);
        EXPECT_EQ(keptBestRun(data.path(), finishedIn(0).setup)->end.seconds, 60);
    }
}

TEST(BestRuns, AnImportBecomesABestRunOnlyOnceItVerifies) {
    sbtest::TempFolder data("replay-import");
    Options o;
    o.level = 1;
    BotRecording ride = recordBotRide(o);
    ASSERT_EQ(ride.error, "");
    ASSERT_TRUE(ride.replay.end.finished);
    Replay claimed = ride.replay;  // a faster time than the ride gives
    // Only the claimed time changes. The file is encoded afterwards, so its checksum fits and the
    // playback is what refuses it.
    claimed.end.seconds -= 5;
    std::string damaged = bytesOf(ride.replay);
    // Flips one bit in the middle, leaving the length and the opening mark as they were, so the
    // checksum is what fails.
    damaged[damaged.size() / 2] ^= 4;
    data.write("replays/import/a-ride.sbreplay", bytesOf(ride.replay));
    data.write("replays/import/b-claimed.sbreplay", bytesOf(claimed));
    data.write("replays/import/c-damaged.sbreplay", damaged);
    data.write("replays/import/d-notes.txt", "hello");

    std::vector<std::string> lines = importReplays(data.path(), o.contentDir);
    ASSERT_EQ(lines.size(), 4u);
    // rfind from position 0 tests for a prefix; the time that follows depends on the ride.
    EXPECT_EQ(lines[0].rfind("a-ride.sbreplay: A first best run of level 1 on bike 0: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("b-claimed.sbreplay refused: does not reproduce: level 1 on bike 0: the ride finished in ", 0), 0u)
        << lines[1];
    EXPECT_EQ(lines[2], "c-damaged.sbreplay refused: damaged: its checksum does not match its contents");
    EXPECT_EQ(lines[3], "d-notes.txt refused: not a replay: it does not begin with a replay's mark");
    std::optional<Replay> best = keptBestRun(data.path(), ride.replay.setup);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->end.seconds, ride.replay.end.seconds);
    // Every file is where the lines say, unchanged.
    EXPECT_EQ(data.read("replays/import/done/a-ride.sbreplay"), bytesOf(ride.replay));
    EXPECT_EQ(data.read("replays/import/refused/c-damaged.sbreplay"), damaged);
    EXPECT_EQ(data.read("replays/import/refused/d-notes.txt"), "hello");
    // The done and refused folders lie inside the import folder, yet a second import takes nothing
    // from them.
    EXPECT_TRUE(importReplays(data.path(), o.contentDir).empty());
}

}  // namespace
