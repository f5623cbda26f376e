/*
 * Holds the preference stores to one set of rules, then puts the SQLite store through a killed
 * process, a damaged file, missing write permission, a lock held by another program and a folder
 * that is really a file. In the failure cases the run goes on with the values it was given, a log
 * line says what is wrong, and the bytes already on disk are kept. What reached the disk is
 * checked by opening a second store on the same file. The log capture is set up before the store,
 * since opening alone can already log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "support/held_database.h"
#include "support/killed_writer.h"
#include "support/temp_folder.h"

using namespace sb;
namespace fs = std::filesystem;

namespace {

using sbtest::TempFolder;

// The same rules for both stores.
void checkStoreRules(PreferenceStore& store) {
    // Needs an empty store: a missing number reads as 0 or as the fallback passed in, and a
    // missing text as empty.
    EXPECT_EQ(store.getInt("Coins"), 0);
    EXPECT_EQ(store.getInt("UnlockedLevel", 1), 1);
    EXPECT_EQ(store.getString("LevelPlayWithVideo"), "");
    store.setInt("Coins", 150);
    store.setInt("coins", 7);  // keys are case-sensitive
    EXPECT_EQ(store.getInt("Coins"), 150);
    EXPECT_EQ(store.getInt("coins"), 7);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int and the
    // minus sign would be applied only afterwards. It also shows that a second write replaces the
    // first.
    store.setInt("Coins", -2147483647 - 1);
    EXPECT_EQ(store.getInt("Coins"), -2147483647 - 1);
    store.setString("LevelPlayWithVideo", "true");
    EXPECT_EQ(store.getString("LevelPlayWithVideo"), "true");
    // Quotes, a semicolon and a comment mark would break a statement glued together from text;
    // they come back intact only if key and value are handled as data.
    store.setString("odd key ' \" ;--", "text with 'quotes' and \"more\"");
    EXPECT_EQ(store.getString("odd key ' \" ;--"), "text with 'quotes' and \"more\"");
    EXPECT_TRUE(store.hasKey("coins"));
    EXPECT_FALSE(store.hasKey("COINS"));
}

TEST(PreferenceStore, MemoryStoreFollowsTheRules) {
    MemoryPreferenceStore store;
    checkStoreRules(store);
}

TEST(PreferenceStore, SqliteStoreFollowsTheRulesAndKeepsValuesAcrossReopening) {
    TempFolder dir;
    // The test does not create "nested", so the store has to make the missing folder itself.
    fs::path file = dir.path() / "nested" / "prefs.db";
    {
        // The inner scope closes this store before the next one opens, so the values read below
        // must come from the file.
        SqlitePreferenceStore store(file);
        checkStoreRules(store);
        store.setInt("SelectedVehicle", 4);
    }
    SqlitePreferenceStore again(file);
    EXPECT_EQ(again.getInt("SelectedVehicle"), 4);
    EXPECT_EQ(again.getInt("coins"), 7);
    EXPECT_EQ(again.getString("LevelPlayWithVideo"), "true");
    EXPECT_EQ(again.getString("odd key ' \" ;--"), "text with 'quotes' and \"more\"");
}

TEST(PreferenceStore, AKilledProcessLosesNoWriteThatHadReturned) {
    TempFolder dir;
    fs::path file = dir.path() / "prefs.db";
    const int lastReturned = sbtest::killWhileWriting(
        [&file] {
            // The store is opened inside the factory, not by the test beforehand. The returned
            // writer shares ownership, which keeps the store open for as long as writes go on.
            auto store = std::make_shared<SqlitePreferenceStore>(file);
            return [store](int i) {
                store->setInt("Coins", i);
                store->setString("Last", std::to_string(i));
            };
        },
        300);
    ASSERT_GE(lastReturned, 300);

    SqlitePreferenceStore store(file);
    // At least, not equal: the kill can fall after a write was stored but before its return was
    // noted. If 300 was the last to return, Coins may already hold 301 while Last still says 300,
    // but neither may be behind.
    EXPECT_GE(store.getInt("Coins"), lastReturned);
    // The fallback "0" gives stoi a number to parse, so a lost key fails the comparison and does
    // not throw.
    EXPECT_GE(std::stoi(store.getString("Last", "0")), lastReturned);
}

TEST(PreferenceStore, DamagedDatabaseIsKeptAsideAndTheGameStartsEmpty) {
    TempFolder dir;
    fs::path file = dir.path() / "prefs.db";
    {
        std::ofstream junk(file, std::ios::binary);
        junk << "this is not a database, but somebody's saved game may be in here";
    }
    CapturedLog log;
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.getInt("Coins"), 0);

    std::vector<fs::path> aside;
    for (auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("prefs.db.damaged-")) aside.push_back(entry.path());
    // The name goes on after the fixed beginning, so the file is searched for by prefix. Exactly
    // one copy must exist, with its bytes unchanged.
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0]);
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content, "this is not a database, but somebody's saved game may be in here");

    auto lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_TRUE(lines[0].text.starts_with("Preference store " + file.string() + " is damaged ("));
    EXPECT_NE(lines[0].text.find("kept it as " + aside[0].string() + " and started with an empty store"), std::string::npos);

    store.setInt("Coins", 5);  // the new store works and is kept
    // Opened while the first store is still open, so the 5 must have reached the file without
    // waiting for a close.
    SqlitePreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("Coins"), 5);
}

// Runs `body` in a child process that cannot write what its user may not: as "nobody" when the
// tests run as root (who may write anything). The child's exit code comes back.
int asUnprivilegedUser(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
        // The group has to go first: once the user is no longer root, the process may not change
        // its group. Exit code 100 tells a failed switch apart from the small codes the bodies
        // return.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        // _exit ends the child without running the exit handlers and buffer flushes it inherited
        // from the test program. gtest failures recorded in the child would not reach the parent,
        // so the bodies report by number.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and gives -1, which no caller takes for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PreferenceStore, AReadOnlyDataFolderIsPlayedWithItsValuesAndNothingIsMoved) {
    TempFolder dir;
    fs::path folder = dir.path() / "data", file = folder / "prefs.db";
    {
        SqlitePreferenceStore store(file);
        store.setInt("Coins", 1234);
        store.setString("LevelPlayWithVideo", "true");
    }
    // The other user must be able to pass through the temporary folder to reach the file;
    // otherwise the test would show an unreachable file, not a read-only one.
    fs::permissions(dir.path(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Without write permission on the folder, no file can be created, renamed or removed in it, so
    // SQLite cannot add its side files either.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // Each failed check exits with its own code.
    int code = asUnprivilegedUser([&] {
        CapturedLog log;
        SqlitePreferenceStore store(file);
        if (store.getInt("Coins") != 1234 || store.getString("LevelPlayWithVideo") != "true") return 1;
        auto lines = log.lines();
        // One line for the opening and no more; reading the two values must not add to it.
        if (lines.size() != 1 || lines[0].text.find(" is read-only (") == std::string::npos ||
            lines[0].text.find("the game plays with what it holds") == std::string::npos)
            return 2;
        store.setInt("Coins", 5);  // the clear line a failed write has
        if (!log.lines().back().text.starts_with("Preference store could not save \"Coins\"")) return 3;
        if (store.getInt("Coins") != 5) return 4;  // the run goes on with what it was told
        return 0;
    });
    EXPECT_EQ(code, 0);
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Still just the database: no copy set aside and no side file left behind.
    EXPECT_EQ(names, std::vector<std::string>{"prefs.db"});
    // Write permission comes back so that the store can be opened normally and the folder's
    // contents can be removed again.
    fs::permissions(folder, fs::perms::owner_all);
    SqlitePreferenceStore after(file);
    // 1234, not 5: the value set in the child lived only in that run.
    EXPECT_EQ(after.getInt("Coins"), 1234);
}

// Sorted because a directory is listed in no particular order, and two listings are to be compared
// as a whole.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Another program holding the file is not damage: the store waits, then leaves the file as it
// is and says why nothing is saved; the saved game is all there once the other lets go.
TEST(PreferenceStore, ASavedGameAnotherProgramHoldsIsLeftAsItIsAndThePlayerIsTold) {
    struct Case {
        const char* what;
        bool readersToo;  // nobody may even read it
        int coinsSeen;    // what this run reads
        const char* says;
        std::string logged;  // in its last error line
    };
    TempFolder dir;
    fs::path file = dir.path() / "prefs.db";
    // With a write lock the store can still read, so it sees 777 and fails only when it saves.
    // With a full lock it cannot read either, so Coins reads as 0 and the log line is about the
    // store as a whole.
    const Case cases[] = {
        {"held for writing", false, 777, "the last change could not be saved (database is locked)",
         "Preference store could not save \"Coins\": database is locked"},
        {"held for everything", true, 0, "the saved game is in use by another program",
         "Preference store " + file.string() + " cannot be used (database is locked); it was left as it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary store is closed at the end of this statement, so the only lock in the way
        // is the one taken below. It also puts back 777 for the second case, after the first has
        // ended with 778.
        SqlitePreferenceStore(file).setInt("Coins", 777);
        const auto before = namesIn(dir.path());
        {
            sbtest::HeldDatabase held(file, c.readersToo);
            CapturedLog log;
            // The short wait keeps the test quick; the lock outlives it, so the store has to give
            // up.
            SqlitePreferenceStore store(file, std::chrono::milliseconds(50));
            EXPECT_EQ(store.getInt("Coins"), c.coinsSeen);
            store.setInt("Coins", 5);
            EXPECT_EQ(store.getInt("Coins"), 5);  // the run goes on with what it was told
            EXPECT_EQ(store.savingProblem(), c.says);
            ASSERT_FALSE(log.lines().empty());
            EXPECT_EQ(log.lines().back().level, LogLevel::Error);
            EXPECT_TRUE(log.lines().back().text.starts_with(c.logged)) << log.lines().back().text;
        }
        EXPECT_EQ(namesIn(dir.path()), before);  // nothing renamed, nothing new
        SqlitePreferenceStore after(file);
        // The 5 was never written: once the lock is gone the file holds what it held before, and
        // saving works again with no problem reported.
        EXPECT_EQ(after.getInt("Coins"), 777);
        EXPECT_EQ(after.savingProblem(), "");
        after.setInt("Coins", 778);
        EXPECT_EQ(after.savingProblem(), "");
    }
}

TEST(PreferenceStore, AReadOnlyFileInAWritableFolderIsSaidAtOnceAndItsWritesFailLoudly) {
    TempFolder dir;
    fs::path folder = dir.path() / "data", file = folder / "prefs.db";
    SqlitePreferenceStore(file).setInt("Coins", 1234);
    // The folders are opened to everyone, so the file's own permission is the one thing that stops
    // a write. Moving the file aside would be possible here, which is what makes its absence worth
    // checking.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(folder, fs::perms::all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    int code = asUnprivilegedUser([&] {
        CapturedLog log;
        SqlitePreferenceStore store(file);
        if (store.getInt("Coins") != 1234) return 1;
        if (log.lines().size() != 1 || log.lines()[0].text.find(file.string() + " is read-only (") == std::string::npos) return 2;
        // The problem is reported before any write has been tried, so a player can be told at the
        // start.
        if (store.savingProblem() != "the saved game is read-only") return 3;
        store.setInt("Coins", 5);
        if (!log.lines().back().text.starts_with("Preference store could not save \"Coins\"")) return 4;
        return 0;
    });
    EXPECT_EQ(code, 0);
    // Nothing set aside (a reader may leave SQLite's own log files beside it).
    for (const std::string& name : namesIn(folder)) EXPECT_FALSE(name.starts_with("prefs.db.")) << name;
    // Opened again from the test's own process: the child's 5 did not reach the file.
    EXPECT_EQ(SqlitePreferenceStore(file).getInt("Coins"), 1234);
}

TEST(PreferenceStore, AStoreWhoseFolderIsAFileSaysSoOnceAndMovesNothing) {
    TempFolder dir;
    auto notAFolder = dir.write("data", "a file where the data folder should be");
    CapturedLog log;
    SqlitePreferenceStore store(notAFolder / "prefs.db");
    store.setInt("Coins", 3);
    EXPECT_EQ(store.getInt("Coins"), 3);
    auto lines = log.lines();
    // The failed opening is the only line: the setInt that followed adds none of its own.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Preference store " + (notAFolder / "prefs.db").string() +
                                 " cannot be opened: its folder is a file, not a folder; progress will not be saved");
    EXPECT_EQ(dir.read("data"), "a file where the data folder should be");
    // "data" is still the one entry in the folder, so nothing was renamed or put beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
