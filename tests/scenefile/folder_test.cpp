/*
 * Writes small scene and content folders to disk and tests what the engine makes of them: the
 * build list it registers from a folder, the problems it reports for one, and the catalogue of
 * pictures and sounds it reads from content. The build list tests use the game's own build order,
 * so they depend on the scene names in it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "platform/core/scene_file.h"
#include "scenefile/sampler.h"
#include "startup/game_types.h"
#include "support/temp_folder.h"

using namespace sb;

namespace {

using sbtest::TempFolder;

// The name serves as the scene's name and as the start of its one object's name, so finding
// "MainMenuMarker" proves which file was loaded.
std::string sceneWithMarker(const std::string& name) {
    return R"({"scene": ")" + name + R"(", "objects": [{"id": "m", "name": ")" + name + R"(Marker"}]})";
}

TEST(SceneFolder, FilesJoinTheBuildListInTheGivenOrderThenByName) {
    TempFolder dir("folder");
    // Written in neither the build order nor name order. Extra sorts first by name yet must come
    // last, because the build order does not list it.
    for (const char* name : {"GamePlay", "Splash", "Extra", "MainMenu"}) dir.write(std::string(name) + ".json", sceneWithMarker(name));
    dir.write("notes.txt", "not a scene");

    World world;
    registerSceneFolder(world.scenes(), dir.path(), app::gameBuildOrder());
    ASSERT_EQ(world.scenes().sceneCount(), 4u);
    EXPECT_EQ(world.scenes().nameAt(0), "Splash");
    EXPECT_EQ(world.scenes().nameAt(1), "MainMenu");
    EXPECT_EQ(world.scenes().nameAt(2), "GamePlay");
    EXPECT_EQ(world.scenes().nameAt(3), "Extra");

    // Lower case on purpose: the lookup has to find MainMenu all the same.
    world.scenes().load("mainmenu");
    world.frame(1.0 / 60);
    EXPECT_EQ(world.scenes().activeBuildIndex(), 1);
    EXPECT_NE(world.find("MainMenuMarker"), nullptr);
}

TEST(SceneFolder, ANameOfTheBuildListWithoutAFileIsAnError) {
    TempFolder dir("folder-missing");
    dir.write("Splash.json", sceneWithMarker("Splash"));
    World world;
    try {
        registerSceneFolder(world.scenes(), dir.path(), app::gameBuildOrder());
        ADD_FAILURE() << "registered a build list with a scene missing";
    } catch (const std::runtime_error& e) {
        // GamePlay.json is absent too, but the exception names only the first missing file.
        EXPECT_EQ(std::string(e.what()), "no scene file MainMenu.json in " + dir.path().generic_string() + " for the build list");
    }
}

TEST(SceneFolder, CheckReportsEveryProblemOfEveryFile) {
    TempFolder dir("folder-check");
    dir.write("Good.json", sceneWithMarker("Good"));
    dir.write("Named.json", sceneWithMarker("Other"));
    dir.write("Two.json", R"({"scene": "Two", "objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"counter": true}}]},
                                                           {"id": "b", "parent": "a", "tag": 4}]})");
    std::vector<std::string> texts;
    for (auto& p : checkSceneFolder(dir.path())) texts.push_back(p.text());
    std::string d = dir.path().generic_string() + "/";
    // Files go by name and Good.json adds nothing. Within Two.json, b's tag comes before a's
    // counter, since field values are checked after the objects' own keys.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         d + R"(Named.json: field "scene": the scene is named "Other" but its file "Named.json")",
                         d + R"(Two.json: object "b", field "tag": expected a text but found an integer (4))",
                         d + R"(Two.json: object "a", field "Probe.counter": expected an integer but found a boolean (true))",
                     }));
    // A path that is no folder is returned as a problem, not thrown.
    EXPECT_EQ(checkSceneFolder(dir.path() / "nowhere").front().text(), d + "nowhere: is not a folder");
}

// A little-endian PCM header: 8 kHz, 8 bits, mono; `bytes` of silence.
std::string wav(std::uint32_t bytes) {
    // Lowest byte first: 8000 is 0x1F40 and becomes 40 1F 00 00. The braces build the string from
    // single characters, so zero bytes are kept.
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36. Unsigned
    // 8-bit samples rest at 0x80, not at 0.
    return "RIFF" + u32(36 + bytes) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(8000) + u16(1) + u16(8) + "data" +
           u32(bytes) + std::string(bytes, '\x80');
}

TEST(AssetCatalogue, ListsPicturesAndSoundsOfTheContentByName) {
    TempFolder content("content");
    EXPECT_FALSE(AssetCatalogue::ofContent(content.path()).has_value()) << "no content yet: no catalogue";
    content.write("pictures/ui/coin.png", "png");
    content.write("pictures/readme.md", "not a picture");
    content.write("sounds/horn.wav", wav(4000));
    auto assets = AssetCatalogue::ofContent(content.path());
    ASSERT_TRUE(assets.has_value());
    EXPECT_TRUE(assets->has(AssetKind::Sprite, "ui/coin"));
    EXPECT_FALSE(assets->has(AssetKind::Sprite, "readme"));
    // Kinds are kept apart: horn exists, but only as a sound.
    EXPECT_FALSE(assets->has(AssetKind::Sprite, "horn"));
    EXPECT_TRUE(assets->has(AssetKind::SoundClip, "horn"));
    EXPECT_TRUE(assets->has(AssetKind::Sprite, "")) << "an empty name is no asset, always allowed";
    // 4000 bytes at 8000 bytes a second last half a second.
    EXPECT_FLOAT_EQ(assets->clipLength("horn"), 0.5f);
}

}  // namespace
