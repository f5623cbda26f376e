// Files written whole or not at all: a writer killed anywhere leaves the old file or the new one,
// a failed write leaves no temporary, and what a killed run left half written goes at the next
// start, a live writer's own temporary kept.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/appservices/app_settings.h"
#include "platform/core/whole_file.h"
#include "support/killed_writer.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDefaults = STUNTBIKE_SOURCE_DIR "/content/settings/defaults.json";

std::vector<std::string> temporariesIn(const fs::path& folder) {
    std::vector<std::string> found;
    for (auto& entry : fs::recursive_directory_iterator(folder))
        if (std::regex_match(entry.path().filename().string(), std::regex(R"(.+\.part-[0-9]+)"))) found.push_back(entry.path().string());
    return found;
}

// The first start writes the defaults out as settings.json: killed over and over at that moment,
// it leaves no file or the whole one, never an empty or cut one.
TEST(WholeFile, AFirstStartKilledWhileWritingItsSettingsLeavesNoneOrTheWholeFile) {
    sbtest::TempFolder data;
    const fs::path settings = data / "settings.json";
    sb::loadAppSettings(kDefaults, data.path());
    const std::string whole = data.read("settings.json");
    ASSERT_GT(whole.size(), 100u);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        fs::remove(settings);
        sbtest::killWhileWriting(
            [&] {
                return [&](int) {
                    fs::remove(settings);  // each call a first start
                    sb::loadAppSettings(kDefaults, data.path());
                };
            },
            1 + round * 3);
        if (fs::exists(settings)) {
            std::ifstream in(settings, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(text, whole);
        }
        sb::removeStaleTemporaries(data.path());
        EXPECT_EQ(temporariesIn(data.path()), std::vector<std::string>{});
    }
}

TEST(WholeFile, AWriteThatCannotBeRenamedIntoPlaceLeavesTheOldAndNoTemporary) {
    sbtest::TempFolder dir;
    dir.write("taken/inside.txt", "a folder where the file should go");
    std::string problem = sb::writeWholeFile(dir / "taken", "new bytes");
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(dir.read("taken/inside.txt"), "a folder where the file should go");
    EXPECT_EQ(temporariesIn(dir.path()), std::vector<std::string>{});

    dir.write("kept.json", "old whole file");
    EXPECT_EQ(sb::writeWholeFile(dir / "kept.json", "new whole file"), "");
    EXPECT_EQ(dir.read("kept.json"), "new whole file");
}

TEST(WholeFile, StaleTemporariesGoAndALiveWritersStay) {
    sbtest::TempFolder data;
    // Far above any process id this system hands out: a writer that is gone.
    const std::string gone = ".part-2147483647";
    const std::string parent = ".part-" + std::to_string(::getppid());
    data.write("settings.json" + gone, "");
    data.write("replays/best/level-3.rpl" + gone, "half a replay");
    data.write("replays/export/ride.rpl" + gone, "half a replay");
    data.write("remote_config.json" + parent, "another game, still writing");
    data.write("notes.part-of-a-name", "not a temporary");
    data.write("prefs.db", "the saved game");
    EXPECT_EQ(sb::removeStaleTemporaries(data.path()), 3);
    EXPECT_EQ(temporariesIn(data.path()), std::vector<std::string>{(data / ("remote_config.json" + parent)).string()});
    EXPECT_TRUE(fs::exists(data / "notes.part-of-a-name"));
    EXPECT_EQ(data.read("prefs.db"), "the saved game");
}

}  // namespace
