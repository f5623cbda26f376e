// Where a run finds the game's content: --content, else $STUNTBIKE_CONTENT, else the built-in
// folder, settled once by the command line into the options; what reads the options later
// never looks at the environment again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "startup/content_paths.h"
#include "startup/options.h"
#include "support/temp_folder.h"

namespace {

const std::filesystem::path kBuiltIn = std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "content";

// $STUNTBIKE_CONTENT as a case sets it, and as it was again afterwards.
class ContentVariable {
public:
    explicit ContentVariable(const std::optional<std::string>& value) {
        if (const char* was = std::getenv("STUNTBIKE_CONTENT")) before_ = was;
        if (value)
            ::setenv("STUNTBIKE_CONTENT", value->c_str(), 1);
        else
            ::unsetenv("STUNTBIKE_CONTENT");
    }
    ~ContentVariable() {
        if (before_)
            ::setenv("STUNTBIKE_CONTENT", before_->c_str(), 1);
        else
            ::unsetenv("STUNTBIKE_CONTENT");
    }

private:
    std::optional<std::string> before_;
};

app::Options parsed(std::vector<std::string> args) {
    args.insert(args.begin(), "stuntbike");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    app::Options options;
    EXPECT_EQ(app::parseOptions(static_cast<int>(argv.size()), argv.data(), options), std::nullopt);
    return options;
}

TEST(ContentFolder, TheCommandLineWinsOverTheVariableWhichWinsOverTheBuiltInFolder) {
    sbtest::TempFolder given{"content-given"}, variable{"content-variable"};
    struct Case {
        bool option;                         // --content GIVEN on the command line
        std::optional<std::string> environ;  // $STUNTBIKE_CONTENT
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {true, variable.path().string(), given.path()},
        {true, std::nullopt, given.path()},
        {false, variable.path().string(), variable.path()},
        {false, std::string(), kBuiltIn},  // set but empty: as if not set
        {false, std::nullopt, kBuiltIn},
    };
    for (const Case& c : cases) {
        ContentVariable env(c.environ);
        std::vector<std::string> args{"--headless"};
        if (c.option) args.insert(args.end(), {"--content", given.path().string()});
        EXPECT_EQ(parsed(args).contentDir, c.expected)
            << "--content " << c.option << ", $STUNTBIKE_CONTENT " << c.environ.value_or("unset");
    }
}

TEST(ContentFolder, ItIsSettledWhenTheOptionsAreMadeAndNotReadAgain) {
    sbtest::TempFolder variable{"content-variable"};
    app::Options fromCommandLine;
    {
        ContentVariable env(variable.path().string());
        fromCommandLine = parsed({"--headless"});
        // Options made in code carry the built-in folder, whatever the environment says.
        EXPECT_EQ(app::Options().contentDir, kBuiltIn);
    }
    ContentVariable changed(std::string("/no/such/folder"));
    EXPECT_EQ(fromCommandLine.contentDir, variable.path());
    EXPECT_EQ(app::settledContentFolder({}), "/no/such/folder");
}

TEST(ContentFolder, ALevelIsCheckedAgainstTheSettledFolder) {
    // The level range comes from the folder the variable names: an empty one lists no courses.
    sbtest::TempFolder empty{"content-empty"};
    ContentVariable env(empty.path().string());
    std::string a0 = "stuntbike", a1 = "--level", a2 = "3";
    char* argv[] = {a0.data(), a1.data(), a2.data()};
    app::Options options;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    std::optional<int> code = app::parseOptions(3, argv, options);
    std::string said = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    EXPECT_NE(code, std::nullopt);
    EXPECT_NE(said.find("the content lists no courses"), std::string::npos) << said;
}

}  // namespace
