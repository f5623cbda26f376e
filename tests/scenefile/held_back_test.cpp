/*
 * Checks scene loads that are prepared ahead of time and then wait: a held-back load reads its
 * scene file, stops at nine tenths, and replaces the running scene only after permitSwitch and
 * another frame. The fixture starts from a running Menu scene and plays its tests twice, with
 * background preparation off and on, so both ways must give the same results. The last test leaves
 * the world's loading out and drives a blueprint directly, prepare first and then build, to look
 * at the progress it reports.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/core/scene_file.h"
#include "scenefile/sampler.h"
#include "support/temp_folder.h"

using namespace sb;
using sbtest::journal;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "tests/fixtures";

class HeldBack : public ::testing::TestWithParam<bool> {
protected:
    World world;
    void SetUp() override {
        world.scenes().add("Menu", [](Scene& s) { s.createObject("MenuRoot"); });
        world.scenes().add("AllFields", SceneFactory([] { return std::make_unique<SceneFileBlueprint>(kFixtures / "AllFields.json"); }));
        world.scenes().setBackgroundPreparation(GetParam());
        world.scenes().load("Menu");
        world.frame(1.0 / 60);
    }
    // Frames until the preparation has got as far as it may go (a worker needs a moment).
    void frameUntilPrepared(const SceneLoad& load) {
        // The limit of 5000 frames turns a stuck preparation into a failed expectation in the
        // caller instead of a hang. With a worker, the sleep of 1 ms per frame gives it at least
        // five seconds in all.
        for (int i = 0; i < 5000 && load.progress() < 0.9f; ++i) {
            world.frame(1.0 / 60);
            if (GetParam()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_P(HeldBack, LoadFromAFileStopsAtNineTenthsAndSwitchesWhenPermitted) {
    // The journal is reached through a free function and not the fixture, so lines left by an
    // earlier test would upset the checks for emptiness and count below.
    journal().clear();
    auto load = world.scenes().loadHeldBack("AllFields");
    frameUntilPrepared(*load);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    world.frames(5);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->finished());
    EXPECT_EQ(world.scenes().activeName(), "Menu");
    EXPECT_NE(world.find("MenuRoot"), nullptr);
    EXPECT_TRUE(journal().lines.empty()) << "a prepared scene must not run before it is switched to";

    load->permitSwitch();
    world.frame(1.0 / 60);
    EXPECT_TRUE(load->finished());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(world.scenes().activeName(), "AllFields");
    EXPECT_EQ(world.find("MenuRoot"), nullptr);
    EXPECT_NE(world.findTagged("MainCamera"), nullptr);
    EXPECT_EQ(journal().count("cam:wake"), 1);
}

TEST_P(HeldBack, ABrokenFileIsRefusedAndTheRunningSceneStays) {
    sbtest::TempFolder folder("heldback");
    std::filesystem::path dir = folder.path();
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // load reads the file.
    std::ofstream(dir / "Bad.json") << R"({"scene": "Bad", "objects": [{"id": "x", "components": [{"type": "Nope"}]}]})";
    world.scenes().add("Bad", SceneFactory([dir] { return std::make_unique<SceneFileBlueprint>(dir / "Bad.json"); }));

    CapturedLog log;
    auto load = world.scenes().loadHeldBack("Bad");
    // Permission comes before the failure is known, so only the refusal itself can keep Menu
    // active.
    load->permitSwitch();
    for (int i = 0; i < 5000 && log.lines().empty(); ++i) {
        world.frame(1.0 / 60);
        if (GetParam()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(log.containsError("Scene 'Bad' could not be prepared: " + (dir / "Bad.json").generic_string() +
                                  R"(: object "x", field "components[0].type": unknown component type "Nope")"));
    world.frames(3);
    EXPECT_FALSE(load->finished());
    EXPECT_EQ(world.scenes().activeName(), "Menu");
}

INSTANTIATE_TEST_SUITE_P(InlineAndOnAWorker, HeldBack, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Worker" : "Inline"; });

TEST(SceneFilePreparation, ReportsRealProgressThatNeverGoesBack) {
    sbtest::TempFolder folder("progress");
    std::filesystem::path dir = folder.path();
    {
        // The inner block closes the stream, and so flushes it, before the blueprint reads the
        // file.
        std::ofstream out(dir / "Big.json");
        out << R"({"scene": "Big", "objects": [)";
        // Each object refers to the one at half its index: object 7 names "o3", and object 0 names
        // itself.
        for (int i = 0; i < 3000; ++i)
            out << (i ? "," : "") << R"({"id": "o)" << i << R"(", "position": [1, 2, 3], "components": [{"type": "Probe",
                   "fields": {"label": "quiet", "other": "@o)"
                << (i / 2) << R"("}}]})";
        out << "]}";
    }
    struct Recorder final : ProgressSink {
        std::vector<float> seen;
        void report(float f) override { seen.push_back(f); }
    } recorder;
    SceneFileBlueprint blueprint(dir / "Big.json");
    blueprint.prepare(recorder);

    ASSERT_FALSE(recorder.seen.empty());
    EXPECT_TRUE(std::is_sorted(recorder.seen.begin(), recorder.seen.end()));
    EXPECT_FLOAT_EQ(recorder.seen.back(), 1.0f);
    int between = 0;
    // Adds each comparison as 0 or 1, so a blueprint that reported just 0 and 1 would count
    // nothing here.
    for (float f : recorder.seen) between += f > 0.05f && f < 0.95f;
    EXPECT_GE(between, 10) << "progress should move while the file is parsed and built, not jump";

    World world;
    Scene& scene = world.scenes().persistent();
    blueprint.build(scene);
    EXPECT_EQ(scene.objects().size(), 3000u);
}

}  // namespace
