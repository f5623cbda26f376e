#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

struct CheckRun {
    int exitCode;
    std::string output;
};

CheckRun checkScenes(const std::filesystem::path& dir) {
    std::string command = std::string(STUNTBIKE_BINARY) + " --check-scenes '" + dir.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    CheckRun run{-1, {}};
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class Content {
public:
    Content() : root(std::filesystem::temp_directory_path() / ("sb-check-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "scenes");
    }
    ~Content() { std::filesystem::remove_all(root); }
    void write(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    std::filesystem::path root;
};

const char* kMenu = R"({"scene": "Menu", "objects": [
    {"id": "title", "components": [{"type": "Text", "fields": {"text": "Stunts"}}]},
    {"id": "play", "parent": "title", "components": [
        {"type": "Image", "fields": {"sprite": "ui/play"}},
        {"type": "Button", "fields": {"onPress": [{"target": "@title:Text", "op": "Nope"}]}}]}]})";

TEST(CheckScenes, ReportsEveryProblemOfEveryFileOneALineAndFails) {
    Content content;
    content.write("scenes/Menu.json", kMenu);
    content.write("scenes/Ride.json", "{\"scene\": \"Ride\",\n\"objects\": [}");
    content.write("scenes/Garage.json", R"({"scene": "Garage", "objects": [{"id": "a"}, {"id": "a", "active": 1}]})");

    CheckRun run = checkScenes(content.root / "scenes");
    std::string d = (content.root / "scenes").generic_string() + "/";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              d + R"(Garage.json: object "a", field "id": duplicate id (objects[0] has it too))" "\n" +
              d + R"(Garage.json: object "a", field "active": expected true or false but found 1)" "\n" +
              d + R"(Menu.json: object "play", field "Button.onPress": element 0: Text has no operation Nope)" "\n" +
              d + "Ride.json:2:13: bad JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal\n"
              "3 scene files checked, 4 problems (asset names not checked: no pictures/ or sounds/ beside the scenes)\n");
}

TEST(CheckScenes, ChecksAssetNamesOnceTheContentHasThemAndPassesAGoodFolder) {
    Content content;
    content.write("scenes/Menu.json", kMenu);
    content.write("pictures/ui/pause.png", "png");
    std::string d = (content.root / "scenes").generic_string() + "/";
    CheckRun run = checkScenes(content.root / "scenes");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(d + R"(Menu.json: object "play", field "Image.sprite": no picture named "ui/play" in the content)"),
              std::string::npos)
        << run.output;

    content.write("pictures/ui/play.png", "png");
    content.write("scenes/Menu.json", R"({"scene": "Menu", "objects": [{"id": "t", "components": [{"type": "Image", "fields": {"sprite": "ui/play"}}]}]})");
    run = checkScenes(content.root / "scenes");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "1 scene file checked, 0 problems\n");
}

}  // namespace
