// The medal times follow the courses: the kept measurements match the course data they were
// measured on, and an edited course shows its level's times as stale.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = STUNTBIKE_SOURCE_DIR;

std::string check(const fs::path& content) {
    return "python3 " + sbtest::shellWord(kSource / "tools/measure-medal-times") + " --check --content " + sbtest::shellWord(content);
}

TEST(MedalTimes, TheKeptTimesWereMeasuredOnTheseCourses) {
    sbtest::ProgramRun run = sbtest::runCommand(check(kSource / "content"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(MedalTimes, AnEditedCourseMakesItsTimesStale) {
    sbtest::TempFolder copy("medal-times");
    for (const char* folder : {"courses", "bikes"}) fs::copy(kSource / "content" / folder, copy / folder, fs::copy_options::recursive);
    std::ifstream in(copy / "courses/courses.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string courses = text.str();
    // Level 1's first stretch, a little longer.
    const std::string first = "\"track\": [\"flat 40\"";
    const auto at = courses.find(first);
    ASSERT_NE(at, std::string::npos);
    courses.replace(at, first.size(), "\"track\": [\"flat 44\"");
    std::ofstream(copy / "courses/courses.json") << courses;

    sbtest::ProgramRun run = sbtest::runCommand(check(copy.path()));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("level 1 changed since its times were measured"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("level 2 "), std::string::npos) << run.output;
}

}  // namespace
