// The generated content is current and sound: the generator writes exactly the committed
// files, and every scene file passes the scene check.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = STUNTBIKE_SOURCE_DIR;

struct CommandResult {
    int exitCode = -1;
    std::string output;
};

CommandResult run(const std::string& command) {
    CommandResult r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TempDir {
    fs::path path;
    TempDir() {
        char pattern[] = "/tmp/stuntbike-generated-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(GeneratedContent, TheCommittedFilesAreWhatTheGeneratorWrites) {
    TempDir out;
    CommandResult gen = run("python3 '" + (kSource / "tools/generate-content").string() + "' --list --out '" + out.path.string() + "'");
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
    std::vector<std::string> files;
    std::istringstream lines(gen.output);
    for (std::string l; std::getline(lines, l);)
        if (!l.empty()) files.push_back(l);
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files) {
        fs::path committed = kSource / "content" / f;
        ASSERT_TRUE(fs::exists(committed)) << "content/" << f << " is generated but not committed: run tools/generate-content";
        EXPECT_TRUE(slurp(committed) == slurp(out.path / f))
            << "content/" << f << " is not what the generator writes now: run tools/generate-content";
    }
}

TEST(GeneratedContent, EverySceneFilePassesTheSceneCheck) {
    CommandResult check = run("'" + std::string(STUNTBIKE_BINARY) + "' --check-scenes '" + (kSource / "content/scenes").string() + "'");
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find(", 0 problems"), std::string::npos) << check.output;
}

}  // namespace
