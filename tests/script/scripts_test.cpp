// Plays every script of tests/scripts/ through the real executable, one process each.
// A "# scenes DIR" line names a folder of fixture scenes (relative to tests/) the script may
// load by name besides the game's own; without one the script plays the real content only.
// Scripts in expected-failures/ say in "# expect-exit N" and "# expect-output LINE"
// comments how they must end.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ScriptRun {
    int exitCode = -1;
    std::string output;
};

std::string headerValue(const fs::path& script, const std::string& key) {
    std::ifstream in(script);
    for (std::string l; std::getline(in, l);)
        if (l.rfind("# " + key + " ", 0) == 0) return l.substr(key.size() + 3);
    return {};
}

ScriptRun play(const fs::path& script) {
    std::string scenes = headerValue(script, "scenes");
    std::string command = std::string("cd '") + STUNTBIKE_SOURCE_DIR + "/tests' && '" + STUNTBIKE_BINARY + "' --headless " +
                          (scenes.empty() ? "" : "--scenes '" + scenes + "' ") + "--script '" +
                          fs::relative(script, fs::path(STUNTBIKE_SOURCE_DIR) / "tests").string() + "' 2>&1";
    ScriptRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<fs::path> scriptsIn(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".script") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

const fs::path kScripts = fs::path(STUNTBIKE_SOURCE_DIR) / "tests" / "scripts";

TEST(Scripts, EveryScriptPasses) {
    auto scripts = scriptsIn(kScripts);
    ASSERT_FALSE(scripts.empty());
    for (auto& s : scripts) {
        ScriptRun run = play(s);
        EXPECT_EQ(run.exitCode, 0) << s << "\n" << run.output;
    }
}

TEST(Scripts, ExpectedFailuresEndAsTheySay) {
    for (auto& s : scriptsIn(kScripts / "expected-failures")) {
        int exitCode = -1;
        std::vector<std::string> lines;
        std::ifstream in(s);
        for (std::string l; std::getline(in, l);) {
            if (l.rfind("# expect-exit ", 0) == 0) exitCode = std::stoi(l.substr(14));
            if (l.rfind("# expect-output ", 0) == 0) lines.push_back(l.substr(16));
        }
        ScriptRun run = play(s);
        EXPECT_EQ(run.exitCode, exitCode) << s << "\n" << run.output;
        for (auto& l : lines) EXPECT_NE(run.output.find(l + "\n"), std::string::npos) << s << " lacks: " << l << "\n" << run.output;
    }
}

}  // namespace
