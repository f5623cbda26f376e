// Deep hierarchies: a scene file may go kMostSceneDepth levels deep and the check refuses one
// deeper, naming the object, in time in proportion to its size; the engine's own walks keep
// off the stack's end on trees far deeper, as code can make them.
#include <gtest/gtest.h>

#include "platform/core/scene_file.h"
#include "platform/core/scene_file_plan.h"
#include "scenefile/sampler.h"
#include "support/temp_folder.h"

using namespace sb;
using sbtest::journal;
using sbtest::Probe;

namespace {

// A chain of `depth` objects, each the parent of the next, probes at both ends. Written parent
// first, or child first.
std::string chain(int depth, bool parentFirst) {
    std::string objects;
    auto object = [&](int i) {
        std::string o = R"({"id": "o)" + std::to_string(i) + "\"";
        if (i > 0) o += R"(, "parent": "o)" + std::to_string(i - 1) + "\"";
        if (i == 0 || i == depth - 1)
            o += R"(, "components": [{"type": "Probe", "fields": {"label": ")" + std::string(i == 0 ? "top" : "bottom") + "\"}}]";
        return o + "}";
    };
    for (int k = 0; k < depth; ++k) objects += (k ? ",\n" : "") + object(parentFirst ? k : depth - 1 - k);
    return R"({"scene": "Deep", "objects": [)" + objects + "]}";
}

TEST(DeepHierarchy, AFileDeeperThanTheLimitIsRefusedAtItsFirstObjectTooDeepInEitherOrder) {
    for (bool parentFirst : {true, false}) {
        SCOPED_TRACE(parentFirst ? "parent first" : "child first");
        EXPECT_TRUE(readSceneText(chain(kMostSceneDepth, parentFirst), "Deep.json").problems.empty());
        SceneFileContents contents = readSceneText(chain(150'000, parentFirst), "Deep.json");
        ASSERT_EQ(contents.problems.size(), 1u);
        EXPECT_EQ(contents.problems[0].text(), "Deep.json: object \"o" + std::to_string(kMostSceneDepth) +
                                                   "\", field \"parent\": sits 257 levels deep; a scene's hierarchy may be at "
                                                   "most 256 levels deep");
        EXPECT_TRUE(contents.objects.empty()) << "the game never starts half a scene";
    }
}

// A scene of a file as deep as it may go loads and plays.
TEST(DeepHierarchy, AFileAsDeepAsTheLimitLoads) {
    sbtest::TempFolder folder("deep");
    auto file = folder.write("Deep.json", chain(kMostSceneDepth, false));
    World world;
    world.scenes().add("Deep", SceneFactory([file] { return std::make_unique<SceneFileBlueprint>(file); }));
    journal().clear();
    world.scenes().load("Deep");
    world.frame(1.0 / 60);
    ASSERT_EQ(world.scenes().activeName(), "Deep");
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"top:wake", "top:enable", "bottom:wake", "bottom:enable"}));
}

TEST(DeepHierarchy, AChainOfFiftyThousandMadeInCodeWakesSwitchesClonesAndUnloads) {
    constexpr int kDepth = 50'000;
    World world;
    world.scenes().add("Deep", [](Scene& scene) {
        SceneObject* at = nullptr;
        for (int i = 0; i < kDepth; ++i) {
            at = &scene.createObject("o" + std::to_string(i), at);
            if (i == 0 || i == kDepth - 1) at->addComponent<Probe>().label = i == 0 ? "top" : "bottom";
        }
    });
    world.scenes().add("Empty", [](Scene&) {});
    journal().clear();
    world.scenes().load("Deep");
    world.frame(1.0 / 60);
    ASSERT_EQ(world.scenes().activeName(), "Deep");
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"top:wake", "top:enable", "bottom:wake", "bottom:enable"}));

    SceneObject* top = world.find("o0");
    SceneObject* bottom = world.find("o" + std::to_string(kDepth - 1));
    ASSERT_TRUE(top && bottom);
    EXPECT_EQ(top->findComponentsBelow<Probe>().size(), 2u);
    journal().clear();
    top->setSwitchedOn(false);
    EXPECT_FALSE(bottom->liveInScene());
    top->setSwitchedOn(true);
    EXPECT_TRUE(bottom->liveInScene());
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"top:disable", "bottom:disable", "top:enable", "bottom:enable"}));

    SceneObject& copy = world.cloneObject(*top);
    EXPECT_EQ(copy.findComponentsBelow<Probe>().size(), 2u);
    EXPECT_EQ(world.allObjects().size(), 2u * kDepth);
    world.destroy(copy);
    world.frame(1.0 / 60);
    EXPECT_EQ(world.allObjects().size(), static_cast<std::size_t>(kDepth));

    journal().clear();
    world.scenes().load("Empty");
    world.frame(1.0 / 60);
    EXPECT_EQ(journal().count("bottom:destroy"), 1);
    EXPECT_TRUE(world.allObjects().empty());
}

}  // namespace
