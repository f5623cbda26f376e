/*
 * Runs the game with --check-scenes on a scenes folder inside a temporary content folder and
 * compares its exit code and output with the expected text. Each test first writes the files it
 * needs. Whether pictures/ or sounds/ lies beside scenes/ decides if asset names are checked too.
 * Problems give exit code 1, a folder without them 0.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

using sbtest::ProgramRun;

ProgramRun checkScenes(const std::filesystem::path& dir) { return sbtest::runGame("--check-scenes " + sbtest::shellWord(dir)); }

// A content folder with its scenes/ folder.
struct Content : sbtest::TempFolder {
    Content() : TempFolder("check") { std::filesystem::create_directories(path() / "scenes"); }
};

// Two things here can be a problem: Text has no operation Nope, which is reported in any content,
// and the sprite ui/play, which is looked up only once the content has pictures.
const char* kMenu = R"({"scene": "Menu", "objects": [
    {"id": "title", "components": [{"type": "Text", "fields": {"text": "Stunts"}}]},
    {"id": "play", "parent": "title", "components": [
        {"type": "Image", "fields": {"sprite": "ui/play"}},
        {"type": "Button", "fields": {"onPress": [{"target": "@title:Text", "op": "Nope"}]}}]}]})";

TEST(CheckScenes, ReportsEveryProblemOfEveryFileOneALineAndFails) {
    Content content;
    content.write("scenes/Menu.json", kMenu);
    content.write("scenes/Ride.json", "{\"scene\": \"Ride\",\n\"objects\": [}");
    // The second object has both a repeated id and a number for active, and each gets its own
    // line. Written last, this file still comes first in the output, which goes by file name.
    content.write("scenes/Garage.json", R"({"scene": "Garage", "objects": [{"id": "a"}, {"id": "a", "active": 1}]})");

    ProgramRun run = checkScenes(content.path() / "scenes");
    std::string d = (content.path() / "scenes").generic_string() + "/";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              d +
                  R"(Garage.json: object "a", field "id": duplicate id (objects[0] has it too))"
                  "\n" +
                  d +
                  R"(Garage.json: object "a", field "active": expected true or false but found 1)"
                  "\n" +
                  d +
                  R"(Menu.json: object "play", field "Button.onPress": element 0: Text has no operation Nope)"
                  "\n" +
                  d +
                  "Ride.json:2:13: bad JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal\n"
                  "3 scene files checked, 4 problems (asset names not checked: no pictures/ or sounds/ beside the scenes)\n");
}

TEST(CheckScenes, ChecksAssetNamesOnceTheContentHasThemAndPassesAGoodFolder) {
    Content content;
    content.write("scenes/Menu.json", kMenu);
    // A pictures/ folder turns the asset check on, and this picture is not the ui/play that the
    // menu asks for.
    content.write("pictures/ui/pause.png", "png");
    std::string d = (content.path() / "scenes").generic_string() + "/";
    ProgramRun run = checkScenes(content.path() / "scenes");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(d + R"(Menu.json: object "play", field "Image.sprite": no picture named "ui/play" in the content)"),
              std::string::npos)
        << run.output;

    content.write("pictures/ui/play.png", "png");
    // The menu is replaced as well, since its button's Nope would still fail the check with the
    // picture in place.
    content.write("scenes/Menu.json",
                  R"({"scene": "Menu", "objects": [{"id": "t", "components": [{"type": "Image", "fields": {"sprite": "ui/play"}}]}]})");
    run = checkScenes(content.path() / "scenes");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "1 scene file checked, 0 problems\n");
}

}  // namespace

namespace {

// A parent chain far deeper than a scene may go, made here rather than committed.
TEST(CheckScenes, RefusesAHierarchyDeeperThanTheEngineTakesNamingTheFileAndTheObject) {
    Content content;
    std::string objects = R"({"id": "o0"})";
    // Object i sits i + 1 levels deep, so o255 is the last one allowed, at 256, and o256 the first
    // refused, at 257.
    for (int i = 1; i < 150'000; ++i)
        objects += R"(, {"id": "o)" + std::to_string(i) + R"(", "parent": "o)" + std::to_string(i - 1) + "\"}";
    content.write("scenes/Deep.json", R"({"scene": "Deep", "objects": [)" + objects + "]}");
    ProgramRun run = checkScenes(content.path() / "scenes");
    EXPECT_EQ(run.exitCode, 1);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the output and leaves open what follows the count.
    EXPECT_EQ(run.output.rfind((content.path() / "scenes").generic_string() +
                                   "/Deep.json: object \"o256\", field \"parent\": sits 257 levels deep; a scene's hierarchy may "
                                   "be at most 256 levels deep\n1 scene file checked, 1 problem",
                               0),
              0u)
        << run.output;
}

}  // namespace
