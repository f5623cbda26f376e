// The ride records: medals by time and falls, how a ride counts into its level's record and
// the player's totals, and the kept tables read back after the store is opened again.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/preference_store.h"
#include "platform/core/world.h"
#include "shared/Medals.h"
#include "shared/RideRecords.h"
#include "support/killed_writer.h"
#include "support/temp_folder.h"

namespace {

using game::Medal;
using game::RideEnd;

// Each limit is inclusive: with times 60, 50, 40, a finish at exactly 60 s is silver, 50 s gold
// and 40 s platinum. Platinum also asks for a ride without falls, so 35 s with one fall drops to
// gold, while 50 s with three falls still earns gold. An unfinished ride gets nothing, however
// short it was.
TEST(Medals, TheFinishTimeAndTheFallsChooseTheMedal) {
    const game::MedalTimes times{60, 50, 40};  // silver, gold, platinum
    struct Case {
        bool finished;
        double seconds;
        int falls;
        Medal expected;
    };
    for (Case c : {Case{false, 30, 0, Medal::None}, Case{true, 75, 0, Medal::Bronze}, Case{true, 60, 0, Medal::Silver},
                   Case{true, 50.5, 0, Medal::Silver}, Case{true, 50, 3, Medal::Gold}, Case{true, 40, 0, Medal::Platinum},
                   Case{true, 35, 1, Medal::Gold}, Case{true, 40.01, 0, Medal::Gold}})
        EXPECT_EQ(game::medalFor(c.finished, c.seconds, c.falls, times), c.expected)
            << c.finished << " " << c.seconds << " s, " << c.falls << " falls";
    // A level without valid times gives bronze for any finish.
    EXPECT_EQ(game::medalFor(true, 1, 0, game::MedalTimes{}), Medal::Bronze);
    // The times must fall from silver to platinum to count. Here they rise, so even a one-second
    // finish stays at bronze.
    EXPECT_EQ(game::medalFor(true, 1, 0, game::MedalTimes{40, 50, 60}), Medal::Bronze);
}

TEST(Medals, EachLevelReadsItsOwnThreeTimesFromTheSceneList) {
    // Three numbers per level, in the order silver, gold, platinum: level 2 starts at index 6 and
    // reads 90, 80, 70.
    const std::vector<float> flat{60, 50, 40, 0, 0, 0, 90, 80, 70};
    struct Case {
        int level;
        double silver, gold, platinum;
    };
    // Level 1 has zeros in the list itself; levels 3 and -1 lie outside it and must give zeros too
    // instead of a read out of bounds.
    for (Case c : {Case{0, 60, 50, 40}, Case{1, 0, 0, 0}, Case{2, 90, 80, 70}, Case{3, 0, 0, 0}, Case{-1, 0, 0, 0}}) {
        game::MedalTimes t = game::medalTimesOf(flat, c.level);
        EXPECT_EQ(t.silver, c.silver) << "level " << c.level;
        EXPECT_EQ(t.gold, c.gold) << "level " << c.level;
        EXPECT_EQ(t.platinum, c.platinum) << "level " << c.level;
    }
}

TEST(RideTimes, TimesAndDifferencesShowHundredths) {
    EXPECT_EQ(game::rideTimeText(0), "0:00.00");
    EXPECT_EQ(game::rideTimeText(83.456), "1:23.46");
    // Rounding comes before the split into minutes and seconds; the other way round this would
    // read 0:60.00.
    EXPECT_EQ(game::rideTimeText(59.999), "1:00.00");
    EXPECT_EQ(game::timeDifferenceText(0.844), "+0.84");
    EXPECT_EQ(game::timeDifferenceText(-1.2), "-1.20");
    // A difference that rounds to zero takes the plus sign, never "-0.00".
    EXPECT_EQ(game::timeDifferenceText(-0.001), "+0.00");
}

// Builds a ride that is fixed to level 4 and bike 2, which is why the tests below look up level(4,
// 2).
game::RideResult ride(RideEnd end, double seconds, int falls, std::vector<double> splits = {}, Medal medal = Medal::None, int flips = 0) {
    game::RideResult r;
    r.level = 4;
    r.bike = 2;
    r.end = end;
    r.seconds = seconds;
    r.falls = falls;
    r.flips = flips;
    r.splits = std::move(splits);
    r.medal = medal;
    return r;
}

// One kind of record store to run a test against; the name labels failures, and the folder is
// where a store with a file puts it.
struct Store {
    const char* name;
    std::function<std::unique_ptr<game::RideRecords>(const sbtest::TempFolder&)> open;
};

// Each lambda returns a pointer to its own class, which converts to the base pointer that `open`
// promises. The memory store has no use for the folder.
const Store kStores[] = {
    {"memory", [](const sbtest::TempFolder&) { return std::make_unique<game::MemoryRideRecords>(); }},
    {"sqlite", [](const sbtest::TempFolder& f) { return std::make_unique<game::SqliteRideRecords>(f / "prefs.db"); }},
};

TEST(RideRecords, EveryRideCountsAndOnlyAFasterFinishIsANewBest) {
    for (const Store& store : kStores) {
        SCOPED_TRACE(store.name);
        sb::World world;
        world.makeCurrent();
        // A new folder for each store, so no run starts with rides left by another.
        sbtest::TempFolder folder("records");
        auto records = store.open(folder);

        // The unfinished rides come first and are shorter than any finish: if their 12 s or 30 s
        // counted as a time, the 50 s win below could not be a new best.
        records->add(ride(RideEnd::Quit, 12, 1));
        records->add(ride(RideEnd::Lost, 30, 4));
        game::RecordChange first = records->add(ride(RideEnd::Won, 50, 2, {10, 30}, Medal::Bronze, 1));
        EXPECT_TRUE(first.newBest);
        // There is no earlier finish to compare with, so the gain is 0 although the best is new.
        EXPECT_EQ(first.gain, 0);
        game::RecordChange faster = records->add(ride(RideEnd::Won, 45.5, 1, {9, 28}, Medal::Silver));
        EXPECT_TRUE(faster.newBest);
        EXPECT_DOUBLE_EQ(faster.gain, 4.5);
        // Slower than 45.5 s but without a fall: it may lower the fewest falls, yet must leave the
        // best time, splits and medal alone.
        game::RecordChange slower = records->add(ride(RideEnd::Won, 48, 0, {8, 31}, Medal::Bronze, 2));
        EXPECT_FALSE(slower.newBest);

        game::LevelRecord r = records->level(4, 2);
        EXPECT_EQ(r.rides, 5);
        EXPECT_EQ(r.finishes, 3);
        EXPECT_EQ(r.bestSeconds, 45.5);
        EXPECT_EQ(r.fewestFalls, 0);                            // of the finished rides
        EXPECT_EQ(r.bestSplits, (std::vector<double>{9, 28}));  // the best run's, not the last one's
        EXPECT_EQ(r.bestMedal, Medal::Silver);
        EXPECT_EQ(records->bestMedal(4), Medal::Silver);
        EXPECT_EQ(records->bestMedal(5), Medal::None);
        // Records are kept for a level and bike together, so a bike that never rode level 4 has an
        // empty record.
        EXPECT_EQ(records->level(4, 3), game::LevelRecord{});
        // Unfinished rides count here as well: 185.5 seconds in all, 1 + 4 + 2 + 1 + 0 = 8 falls
        // and 1 + 2 = 3 flips.
        EXPECT_EQ(records->totals(), (game::PlayerTotals{12 + 30 + 50 + 45.5 + 48, 8, 3}));
    }
}

TEST(RideRecords, TheKeptTablesReadBackAfterTheStoreIsOpenedAgain) {
    sb::World world;
    world.makeCurrent();
    sbtest::TempFolder folder("records");
    const auto file = folder / "prefs.db";
    game::LevelRecord kept;
    game::PlayerTotals totals;
    {
        // The saved game and the records use the same file at once. Both close at the end of this
        // block, so the checks below go through newly opened stores.
        sb::SqlitePreferenceStore prefs(file);
        prefs.setInt("UnlockedLevel", 6);
        game::SqliteRideRecords records(file);
        records.add(ride(RideEnd::Won, 61.237, 1, {12.5, 33.25, 50.125}, Medal::Gold, 3));
        records.add(ride(RideEnd::Quit, 7, 0));
        kept = records.level(4, 2);
        totals = records.totals();
    }
    game::SqliteRideRecords reopened(file);
    // The time and the splits are whole milliseconds (61.237 s is 61237 ms), so the record can be
    // compared exactly.
    EXPECT_EQ(reopened.level(4, 2), kept);
    EXPECT_NEAR(reopened.totals().secondsRidden, totals.secondsRidden, 0.0005);  // kept in milliseconds
    EXPECT_EQ(reopened.totals().falls, 1);
    EXPECT_EQ(reopened.totals().flips, 3);
    EXPECT_EQ(reopened.bestMedal(4), Medal::Gold);
    // The saved game's keys are the saved game's alone.
    sb::SqlitePreferenceStore prefs(file);
    EXPECT_EQ(prefs.getInt("UnlockedLevel"), 6);
    // The rides went into the same file, but none of these words may turn up as a preference key.
    for (const char* key : {"ride_records", "best_ms", "rides", "level", "4"}) EXPECT_FALSE(prefs.hasKey(key)) << key;
}

TEST(RideRecords, AKilledProcessLosesNoRideThatHadBeenKept) {
    sb::World world;
    world.makeCurrent();
    sbtest::TempFolder folder("records-kill");
    const auto file = folder / "prefs.db";
    const int lastKept = sbtest::killWhileWriting(
        [&file] {
            // Runs in the child, so the database connection is opened there and does not cross the
            // fork. The pointer is shared because std::function needs a callable that can be
            // copied.
            auto records = std::make_shared<game::SqliteRideRecords>(file);
            // Each ride is 0.01 s faster than the one before and so a new best: ride 200 takes 98
            // s.
            return [records](int i) { records->add(ride(RideEnd::Won, 100.0 - i * 0.01, 0, {1, 2})); };
        },
        200);
    ASSERT_GE(lastKept, 200);

    game::SqliteRideRecords records(file);
    game::LevelRecord r = records.level(4, 2);
    // There may be more rides than were acknowledged: the kill can land after a ride is stored but
    // before the parent hears of it.
    EXPECT_GE(r.rides, lastKept);
    EXPECT_EQ(r.finishes, r.rides);
    // Stops the test here when there is no best time, since the next check dereferences it.
    ASSERT_TRUE(r.bestSeconds);
    // Ties the count to the best time: 200 rides must go with 98.00 s and 201 with 97.99 s, so a
    // ride stored only in part would show.
    EXPECT_NEAR(*r.bestSeconds, 100.0 - r.rides * 0.01, 0.0005);  // the best is the last ride kept
    EXPECT_EQ(r.bestSplits, (std::vector<double>{1, 2}));
}

}  // namespace
