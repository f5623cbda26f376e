// The generated content is current and sound: the generator writes exactly the committed
// files, and every scene file passes the scene check.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Set when the tests are built, so the paths do not depend on the folder they run from.
const fs::path kSource = STUNTBIKE_SOURCE_DIR;

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// cannot be opened reads as an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GeneratedContent, TheCommittedFilesAreWhatTheGeneratorWrites) {
    sbtest::TempFolder out("generated");
    // The output is taken as the list of written files, one relative path a line; any other text
    // printed there would be looked up as a file.
    sbtest::ProgramRun gen = sbtest::runCommand("python3 " + sbtest::shellWord(kSource / "tools/generate-content") +
                                                " --list --no-cache --out " + sbtest::shellWord(out.path()));
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
    std::vector<std::string> files;
    std::istringstream lines(gen.output);
    for (std::string l; std::getline(lines, l);)
        if (!l.empty()) files.push_back(l);
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files) {
        fs::path committed = kSource / "content" / f;
        ASSERT_TRUE(fs::exists(committed)) << "content/" << f << " is generated but not committed: run tools/generate-content";
        // Compared inside EXPECT_TRUE so that a difference prints the message, not both files in
        // full.
        EXPECT_TRUE(slurp(committed) == slurp(out / f))
            << "content/" << f << " is not what the generator writes now: run tools/generate-content";
    }
}

TEST(GeneratedContent, EverySceneFilePassesTheSceneCheck) {
    sbtest::ProgramRun check = sbtest::runGame("--check-scenes " + sbtest::shellWord(kSource / "content/scenes"));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    // The comma and space belong to the match: without them "10 problems" would pass as well.
    EXPECT_NE(check.output.find(", 0 problems"), std::string::npos) << check.output;
}

}  // namespace
