// The ride recorder: the split against the best run at each checkpoint, a ride that ends when
// its scene goes, flips counted on landing, and a whole ride of each level flow kept on disk
// and read back by the next run of the game.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "level/RideRecorder.h"
#include "physics/physics_fixture.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "shared/RideRecords.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

struct RecorderWorld {
    sbtest::PhysicsWorld physics;
    sb::World& world = physics.world;
    std::shared_ptr<game::MemoryRideRecords> records = std::make_shared<game::MemoryRideRecords>();
    RideRecorder* recorder = nullptr;

    RecorderWorld() {
        world.makeCurrent();
        world.provide<game::RideRecords>(records);
        sb::SceneObject& holder = world.createObject("RideRecords");
        auto text = [&](const char* name) { return &world.createObject(name, &holder).addComponent<sb::Text>(); };
        recorder = &holder.addComponent<RideRecorder>();
        recorder->splitPanel = &world.createObject("SplitPanel", &holder);
        recorder->splitPanel->setSwitchedOn(false);
        recorder->splitTime = text("SplitTime");
        recorder->splitDiff = text("SplitDiff");
        recorder->flipCaption = &world.createObject("FlipCaption", &holder);
        recorder->flipCaption->setSwitchedOn(false);
        recorder->flipText = text("FlipText");
        recorder->finishTime = text("FinishTime");
        recorder->medalText = text("MedalText");
        recorder->bestText = text("BestText");
        recorder->medalTimes = {60, 50, 40};  // level 1
        world.frame(1.0 / 60);
    }
};

TEST(RideRecorder, TheSplitAtACheckpointIsTheTimeAndTheDifferenceToTheBestRun) {
    RecorderWorld w;
    game::RideResult best;
    best.end = game::RideEnd::Won;
    best.seconds = 40;
    best.splits = {10, 20};
    w.records->add(best);

    RideRecorder::tellStart();
    w.world.advance(9.5);
    RideRecorder::tellCheckpoint();
    EXPECT_TRUE(w.recorder->splitPanel->switchedOn());
    EXPECT_EQ(w.recorder->splitTime->text, "0:09.50");
    EXPECT_EQ(w.recorder->splitDiff->text, "-0.50");
    const sb::Color ahead = w.recorder->splitDiff->color;
    EXPECT_GT(ahead.g, ahead.r);  // green

    w.world.advance(11.5);
    RideRecorder::tellCheckpoint();
    EXPECT_EQ(w.recorder->splitTime->text, "0:21.00");
    EXPECT_EQ(w.recorder->splitDiff->text, "+1.00");
    const sb::Color behind = w.recorder->splitDiff->color;
    EXPECT_GT(behind.r, behind.g);  // red
    EXPECT_EQ(w.recorder->splits().size(), 2u);

    w.world.advance(RideRecorder::kSplitShown);
    EXPECT_FALSE(w.recorder->splitPanel->switchedOn());

    // A third checkpoint the best run never reached shows the time alone.
    RideRecorder::tellCheckpoint();
    EXPECT_EQ(w.recorder->splitDiff->text, "");
}

TEST(RideRecorder, TheWinPanelShowsTheTimeTheMedalAndTheGainOverTheBest) {
    RecorderWorld w;
    game::RideResult best;
    best.end = game::RideEnd::Won;
    best.seconds = 47.25;
    w.records->add(best);

    RideRecorder::tellStart();
    w.world.advance(45);
    RideRecorder::tellEnd(true);
    EXPECT_EQ(w.recorder->finishTime->text, "0:45.00");
    EXPECT_EQ(w.recorder->medalText->text, "GOLD");
    EXPECT_EQ(w.recorder->bestText->text, "NEW BEST! -2.25 s");
    EXPECT_NEAR(w.records->level(0, 0).bestSeconds.value_or(0), 45, 1e-6);
    EXPECT_EQ(w.records->level(0, 0).bestMedal, game::Medal::Gold);
    // What comes after the end changes nothing.
    RideRecorder::tellEnd(false);
    EXPECT_EQ(w.records->level(0, 0).rides, 2);
}

TEST(RideRecorder, ARideStillGoingWhenItsSceneGoesIsKeptAsQuit) {
    RecorderWorld w;
    RideRecorder::tellStart();
    w.world.advance(3);
    w.world.destroy(w.recorder->object());
    w.world.frame(1.0 / 60);
    game::LevelRecord r = w.records->level(0, 0);
    EXPECT_EQ(r.rides, 1);
    EXPECT_EQ(r.finishes, 0);
    EXPECT_NEAR(w.records->totals().secondsRidden, 3, 0.05);
}

// A bike dropped from high up, spun about its axle until it has turned the given number of
// turns (and back again, where told), then held still in the air to land on its wheels.
TEST(RideRecorder, AFullTurnInTheAirLandedOnTheWheelsIsAFlip) {
    struct Case {
        double turns;
        bool back;
        int flips;
        const char* caption;
    };
    for (Case c : {Case{0.5, true, 0, ""}, Case{1, false, 1, "FLIP!"}, Case{2, false, 2, "DOUBLE FLIP!"}}) {
        SCOPED_TRACE(c.turns);
        RecorderWorld w;
        w.physics.ground(-50, 50);
        sb::MotorbikeController& bike = w.physics.bike("PlayerBike", {0, 30, 0});
        bike.object().setTag("Player");
        w.physics.frames(2);
        RideRecorder::tellStart();
        auto* body = bike.findComponent<sb::PhysicsBody>();
        double turned = 0, last = 0;
        enum { Forward, Back, Held } phase = Forward;
        for (int frame = 0; frame < 60 * 6; ++frame) {
            const glm::vec3 f = bike.transform().rotation() * glm::vec3(0, 0, 1);
            const double pitch = std::atan2(f.y, f.z);
            if (frame > 0) turned += std::remainder(pitch - last, 2 * std::numbers::pi);
            last = pitch;
            if (phase == Forward && std::abs(turned) >= c.turns * 2 * std::numbers::pi - 0.05) phase = c.back ? Back : Held;
            if (phase == Back && std::abs(turned) <= 0.05) phase = Held;
            body->setAngularVelocity(phase == Forward ? 9.0f : phase == Back ? -9.0f : 0.0f);
            w.physics.frames(1);
        }
        EXPECT_TRUE(bike.grounded());
        EXPECT_EQ(w.recorder->flips(), c.flips);
        if (c.flips > 0) {
            EXPECT_EQ(w.recorder->flipText->text, c.caption);
        }
        RideRecorder::tellEnd(false);
        EXPECT_EQ(w.records->totals().flips, c.flips);
    }
}

// Two rides of a real level in each flow, each its own run of the game: the second run reads
// what the first kept, and the tables hold both.
TEST(RideRecorder, ARealRideIsKeptAndTheNextRunReadsItBack) {
    for (const char* flow : {"controller", "rider"}) {
        SCOPED_TRACE(flow);
        sbtest::TempFolder data("records-ride");
        const std::string args =
            std::string("--headless --level 2 --autoplay --flow ") + flow + " --data-dir " + sbtest::shellWord(data.path());
        for (int run = 0; run < 2; ++run) {
            sbtest::ProgramRun ride = sbtest::runGame(args);
            ASSERT_EQ(ride.exitCode, 0) << ride.output;
        }
        sb::World world;
        world.makeCurrent();
        game::SqliteRideRecords records(data / "prefs.db");
        game::LevelRecord r = records.level(1, 0);
        EXPECT_EQ(r.rides, 2);
        EXPECT_EQ(r.finishes, 2);
        ASSERT_TRUE(r.bestSeconds);
        EXPECT_GT(*r.bestSeconds, 20);
        EXPECT_FALSE(r.bestSplits.empty());  // level 2 has checkpoints
        EXPECT_NE(r.bestMedal, game::Medal::None);
        EXPECT_GE(records.totals().secondsRidden, 2 * *r.bestSeconds - 0.01);
    }
}

// A ride with a fall, left for the menu through the pause panel: kept as a ride that did not
// finish, its seconds and its fall in the player's totals.
TEST(RideRecorder, ARideLeftThroughThePausePanelIsKeptWithItsFall) {
    sbtest::TempFolder data("records-quit");
    const auto script = data.write("quit.script", R"(prefs set SelectedLevel 1
prefs set SelectedVehicle 3
scene GamePlay
until active name:Controls within 30
input throttle 1
advance 2
enter tag:Player tag:gameover
advance 2
tap name:PauseButton
tap name:HomeButton
until scene MainMenu within 5
)");
    sbtest::ProgramRun run =
        sbtest::runGame("--headless --script " + sbtest::shellWord(script) + " --data-dir " + sbtest::shellWord(data / "save"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    sb::World world;
    world.makeCurrent();
    game::SqliteRideRecords records(data / "save/prefs.db");
    game::LevelRecord r = records.level(1, 3);
    EXPECT_EQ(r.rides, 1);
    EXPECT_EQ(r.finishes, 0);
    EXPECT_FALSE(r.bestSeconds);
    EXPECT_EQ(records.totals().falls, 1);
    EXPECT_NEAR(records.totals().secondsRidden, 4, 0.1);
}

}  // namespace
