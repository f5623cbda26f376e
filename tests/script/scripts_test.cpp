// Every script of tests/scripts/ played through the real executable: one test per script,
// named after it (Scripts.frontend_road), and one per script of expected-failures/
// (ExpectedFailures.syntax_error). CTest learns the list when the test program is built; the
// program is relinked whenever a script comes or goes (tests.cmake beside this file).
// A "# scenes DIR" line names a folder of fixture scenes (relative to tests/) the script may
// load by name besides the game's own; without one the script plays the real content only.
// Scripts in expected-failures/ say in "# expect-exit N" and "# expect-output LINE" comments
// how they must end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

const fs::path kTests = fs::path(STUNTBIKE_SOURCE_DIR) / "tests";
const fs::path kScripts = kTests / "scripts";
const fs::path kExpectedFailures = kScripts / "expected-failures";

std::vector<fs::path> scriptsIn(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".script") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The values of every "# KEY value" line of a script.
std::vector<std::string> header(const fs::path& script, const std::string& key) {
    std::vector<std::string> values;
    std::ifstream in(script);
    for (std::string l; std::getline(in, l);)
        if (l.rfind("# " + key + " ", 0) == 0) values.push_back(l.substr(key.size() + 3));
    return values;
}

sbtest::ProgramRun play(const fs::path& script) {
    auto scenes = header(script, "scenes");
    std::string args = "--headless ";
    if (!scenes.empty()) args += "--scenes " + sbtest::shellWord(scenes.front()) + " ";
    return sbtest::runGame(args + "--script " + sbtest::shellWord(fs::relative(script, kTests)), kTests);
}

bool isTestName(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

TEST(ScriptFolders, HoldScriptsWhoseNamesCanNameTheirTests) {
    for (const fs::path& dir : {kScripts, kExpectedFailures}) {
        auto scripts = scriptsIn(dir);
        EXPECT_FALSE(scripts.empty()) << "no scripts in " << dir;
        for (auto& s : scripts) EXPECT_TRUE(isTestName(s.stem().string())) << s << ": use letters, digits and _";
    }
}

class PlayScript : public testing::Test {
public:
    explicit PlayScript(fs::path script) : script_(std::move(script)) {}

protected:
    fs::path script_;
};

class Passes final : public PlayScript {
public:
    using PlayScript::PlayScript;
    void TestBody() override {
        sbtest::ProgramRun run = play(script_);
        EXPECT_EQ(run.exitCode, 0) << script_ << "\n" << run.output;
    }
};

class EndsAsItSays final : public PlayScript {
public:
    using PlayScript::PlayScript;
    void TestBody() override {
        auto exit = header(script_, "expect-exit");
        ASSERT_EQ(exit.size(), 1u) << script_ << " says in one \"# expect-exit N\" line how it ends";
        sbtest::ProgramRun run = play(script_);
        EXPECT_EQ(run.exitCode, std::stoi(exit.front())) << run.output;
        for (auto& l : header(script_, "expect-output"))
            EXPECT_NE(run.output.find(l + "\n"), std::string::npos) << "lacks: " << l << "\n" << run.output;
    }
};

// One test per script file, named after it.
template <class Check>
bool registerEach(const char* suite, const fs::path& dir) {
    for (const fs::path& script : scriptsIn(dir))
        testing::RegisterTest(suite, script.stem().string().c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [script]() -> PlayScript* { return new Check(script); });
    return true;
}

const bool kRegistered = registerEach<Passes>("Scripts", kScripts) && registerEach<EndsAsItSays>("ExpectedFailures", kExpectedFailures);

}  // namespace
