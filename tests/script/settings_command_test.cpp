// The settings command: a file beside the script becomes the run's settings, over empty ones;
// a file that cannot be read, or says something it should not, stops the script.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/appservices/app_settings.h"
#include "platform/core/engine.h"
#include "qa/script/script.h"
#include "qa/script/script_runner.h"
#include "support/temp_folder.h"

namespace {

struct Played {
    int exitCode;
    std::string output;
};

// Parses and runs a script given as text. The script file need not exist on disk: its path names
// the script in messages and tells in which folder a settings file is looked for.
Played play(sb::World& world, const std::filesystem::path& scriptFile, const std::string& text) {
    std::ostringstream out;
    app::script::ScriptRunner runner(world, out);
    int code = runner.run(app::script::parse(scriptFile.string(), text)).exitCode;
    return {code, out.str()};
}

TEST(SettingsCommand, AFileFromTheScriptsFolderBecomesTheRunsSettings) {
    sbtest::TempFolder folder("settings");
    folder.write("scripts/links.json", R"({"links": {"privacyPolicy": "https://stuntbike.example/p"}})");
    sb::World world;
    // The script's path lies in scripts/, so the bare name links.json is found as
    // scripts/links.json.
    Played run = play(world, folder / "scripts/t.script", "settings links.json\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(sb::settingsOf(world).privacyPolicyLink, "https://stuntbike.example/p");
    EXPECT_EQ(sb::settingsOf(world).storePageLink, "") << "nothing but what the file says";
}

// An unknown entry stops the script just as a missing or broken file does, although its message
// ends in "ignored".
TEST(SettingsCommand, AFileThatCannotServeStopsTheScript) {
    sbtest::TempFolder folder("settings");
    folder.write("wrong.json", R"({"links": {"homePage": "https://stuntbike.example"}})");
    folder.write("broken.json", R"({"links": )");
    // Messages carry the full path, so the expected texts are put together from the temporary
    // folder's path and a slash.
    const std::string d = folder.path().string() + "/";
    struct Case {
        const char* file;
        std::string stop;
    };
    const Case cases[] = {
        {"missing.json", "cannot read the settings file " + d + "missing.json"},
        {"wrong.json", "Settings " + d + "wrong.json: unknown entry \"links.homePage\"; ignored"},
        {"broken.json", "Settings " + d + "broken.json: not readable JSON"},
    };
    for (const Case& c : cases) {
        // A new world for each row keeps the settings of one run out of the next.
        sb::World world;
        Played run = play(world, folder / "t.script", std::string("settings ") + c.file + "\n");
        EXPECT_EQ(run.exitCode, 2) << c.file;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // output begins with the message.
        EXPECT_EQ(run.output.rfind(d + "t.script:1: " + c.stop, 0), 0u) << run.output;
    }
}

}  // namespace
