// What the executable does with input a tester or a damaged file hands it: a clear refusal,
// never an abort, and nothing stored lost.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/preference_store.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

using sbtest::runGame;
using sbtest::shellWord;

// Counts the tags rather than the lines, so a line holding the tag twice would count as two. Each
// search starts one past the last match, which is what lets the loop end.
int errorLines(const std::string& output) {
    int n = 0;
    for (std::size_t at = output.find("[error] "); at != std::string::npos; at = output.find("[error] ", at + 1)) ++n;
    return n;
}

TEST(BadInput, OptionsTheGameCouldNotHaveStoredAreRefusedAndStoreNothing) {
    struct Case {
        const char* arguments;
        const char* says;
    };
    const Case cases[] = {
        {"--bike 99", "--bike: 99 is not a bike from 0 to 10"},
        {"--bike -1", "--bike: -1 is not a bike from 0 to 10"},
        {"--level 21", "--level: 21 is not a level from 1 to 20"},
        {"--level 0", "--level: 0 is not a level from 1 to 20"},
        {"--seconds nan", "--seconds: nan is not a number of seconds above 0 and at most 86400"},
        {"--seconds 1e12", "--seconds: 1e12 is not a number of seconds above 0 and at most 86400"},
        {"--seconds inf", "--seconds: inf is not a number of seconds above 0 and at most 86400"},
        {"--screenshot x.png --at nan", "--at: nan is not a number of seconds from 0 to 86400"},
        {"--screenshot x.png --at -1", "--at: -1 is not a number of seconds from 0 to 86400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // A new folder for each case, so a prefs.db found below can only come from this run.
        sbtest::TempFolder data;
        // The folder is also the working directory, so a relative name like x.png would land in it
        // and be removed with it.
        auto run = runGame(std::string("--headless ") + c.arguments + " --data-dir " + shellWord(data.path()), data.path());
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(data / "prefs.db"));
    }
}

TEST(BadInput, ADataFolderTheSystemCannotOpenIsRefused) {
    // "/tmp/" is 5 characters, which with the 5000 that follow gives the 5005 in the message.
    std::string tooLong = "/tmp/" + std::string(5000, 'a');
    auto run = runGame("--headless --seconds 0.1 --data-dir " + shellWord(tooLong));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("--data-dir: the path is 5005 characters long"), std::string::npos) << run.output;
    // The whole path is only 310 characters, so the limit it breaks is the one on a single name,
    // not the one on path length.
    std::string longName = "/tmp/" + std::string(300, 'b') + "/data";
    run = runGame("--headless --seconds 0.1 --data-dir " + shellWord(longName));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("is a name of 300 characters; this system takes at most 255"), std::string::npos) << run.output;
}

TEST(BadInput, ADataFolderThatIsAFileIsOneClearLine) {
    sbtest::TempFolder dir;
    auto file = dir.write("data", "not a folder");
    auto run = runGame("--headless --seconds 0.2 --data-dir " + shellWord(file));
    // Unlike a path that can't be opened, this is not a refusal: the game runs to its end and
    // reports the trouble in a single error line.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(errorLines(run.output), 1) << run.output;
    EXPECT_NE(run.output.find(": The data folder " + file.string() + " is a file, not a folder; the game plays on and saves nothing"),
              std::string::npos)
        << run.output;
    // The file standing in the folder's place must be neither replaced nor written to.
    EXPECT_EQ(dir.read("data"), "not a folder");
}

TEST(BadInput, AnUnreadableSettingsFileIsNamedAndTheGameStartsWithNothingLost) {
    sbtest::TempFolder data;
    {
        // The inner scope closes the store before the game opens the same database.
        sb::SqlitePreferenceStore prefs(data / "prefs.db");
        prefs.setInt("Coins", 4321);
    }
    // 1e400 is valid JSON grammar but beyond a double, whose largest value is about 1.8e308. The
    // message's column 41 is the last character of that number.
    const std::string settings = R"({"remoteConfig": {"timeoutSeconds": 1e400}})";
    data.write("settings.json", settings);
    auto run = runGame("--headless --seconds 0.2 --data-dir " + shellWord(data.path()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(": Settings " + (data / "settings.json").string() +
                              ": not readable JSON (line 1, column 41: number overflow parsing '1e400'); its values are ignored"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(data.read("settings.json"), settings);
    // Opened again only after the run, to read what the game left on disk: the coins must outlast
    // a settings file that was ignored.
    sb::SqlitePreferenceStore prefs(data / "prefs.db");
    EXPECT_EQ(prefs.getInt("Coins"), 4321);
}

TEST(BadInput, CheckScenesNamesANumberBeyondRangeAndGoesOn) {
    sbtest::TempFolder folder;
    folder.write("scenes/Far.json", "{\"scene\": \"Far\", \"objects\": [{\"id\": \"a\", \"position\": [1e400, 0, 0]}]}");
    // 4e38 fits a double, so this file parses, but it exceeds a float's limit of about 3.4e38. The
    // fault is therefore reported by object and field, while 1e400 above fails in the parser and
    // is reported by line and column.
    folder.write("scenes/Near.json", "{\"scene\": \"Near\", \"objects\": [{\"id\": \"a\", \"position\": [0, 4e38, 0]}]}");
    auto run = runGame("--check-scenes scenes", folder.path());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("scenes/Far.json:1:59: bad JSON: number overflow parsing '1e400'"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scenes/Near.json: object \"a\", field \"position\": expected a number but found 4e+38, beyond a "
                              "float's range"),
              std::string::npos)
        << run.output;
    // Both files are counted, so the one that doesn't parse did not stop the check of the other.
    EXPECT_NE(run.output.find("2 scene files checked, 2 problems"), std::string::npos) << run.output;
}

}  // namespace
