#include <gtest/gtest.h>

#include <string>

#include "shared/SharedTables.h"
#include "support/temp_folder.h"

namespace {

// The content's own file lists a dancer for each of the eleven bikes, and nothing past them.
TEST(SharedTables, TheContentsFileGivesEveryBikeItsDancer) {
    std::string problem;
    game::SharedTables t = game::readSharedTables(std::string(STUNTBIKE_SOURCE_DIR) + "/content/tables.json", problem);
    EXPECT_EQ(problem, "");
    ASSERT_EQ(t.dancerOfBike.size(), 11u);
    EXPECT_STREQ(t.dancerFor(0), "PlayerP1");
    EXPECT_STREQ(t.dancerFor(5), "PlayerP6");
    EXPECT_EQ(t.dancerFor(11), nullptr);
    EXPECT_EQ(t.dancerFor(-1), nullptr);
}

// A file that does not hold the tables leaves them empty and says what was wrong.
TEST(SharedTables, AFileWithoutTheTablesIsNamedWithWhatIsWrong) {
    struct Case {
        const char* text;  // nullptr: no file
        const char* said;
    };
    sbtest::TempFolder folder("tables");
    for (Case c :
         {Case{nullptr, "cannot be read"}, Case{"{\"dancers\": [", "is not JSON"}, Case{"{\"rewards\": []}", "has no list \"dancers\""},
          Case{"[1, 2]", "has no list \"dancers\""}, Case{"{\"dancers\": [\"PlayerP1\", 7]}", "dancer 1 of \"dancers\" is 7"},
          Case{"{\"dancers\": [\"\"]}", "dancer 0 of \"dancers\" is \"\""}}) {
        auto file = folder / "tables.json";
        if (c.text) folder.write("tables.json", c.text);
        std::string problem;
        game::SharedTables t = game::readSharedTables(file, problem);
        EXPECT_TRUE(t.dancerOfBike.empty()) << (c.text ? c.text : "no file");
        EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
        EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
    }
}

}  // namespace
