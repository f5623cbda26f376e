// The riding bot on a fixture course, through the executable as testers run it, and the
// referee's verdicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/input/riding_input.h"
#include "platform/physics/physics.h"
#include "qa/autoplay/autoplay_system.h"
#include "qa/autoplay/ride_referee.h"
#include "qa/autoplay/rider_bike.h"
#include "replay/game_start.h"
#include "support/run_program.h"

namespace {

const std::filesystem::path kSource = STUNTBIKE_SOURCE_DIR;

// As `--headless --autoplay --scene tests/fixtures/ShowcaseRide.json` starts.
app::GameStart showcaseRide() {
    // Starts the game inside the test process, for the tests that need to reach into the world and
    // step its frames. The others run the executable and judge its output and exit code.
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.scene = (kSource / "tests/fixtures/ShowcaseRide.json").string();
    return app::startGame(options);
}

using sbtest::ProgramRun;
using sbtest::runGame;

TEST(AutoplayRide, TheBotFinishesTheShowcaseCourseAndSaysSoInOneLine) {
    ProgramRun r = runGame("--headless --autoplay --scene " + (kSource / "tests/fixtures/ShowcaseRide.json").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // check. The same form is used throughout these tests.
    EXPECT_EQ(r.output.rfind("ShowcaseRide finished in ", 0), 0u) << r.output;
    // A single newline means no log line or warning was printed beside the verdict.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    // The line ends with the game time the run simulated: at least the ride's own time.
    double ride = 0, simulated = 0;
    ASSERT_EQ(std::sscanf(r.output.c_str(), "ShowcaseRide finished in %lf s (%lf game s simulated)", &ride, &simulated), 2) << r.output;
    EXPECT_GT(ride, 1);
    // The ride time is printed to one decimal, so rounding can raise it by up to 0.05: 104.26
    // reads as 104.3. The allowance keeps that from failing a ride that took nearly all the
    // simulated time.
    EXPECT_GE(simulated + 0.05, ride) << r.output;
    EXPECT_TRUE(r.output.ends_with(" game s simulated)\n")) << r.output;
    // The same seed and course ride the same every time.
    EXPECT_EQ(runGame("--headless --autoplay --scene " + (kSource / "tests/fixtures/ShowcaseRide.json").string()).output, r.output);
}

TEST(AutoplayRide, TheHumanLikeRiderRidesWhenAskedAndTheReactionDelayIsItsAlone) {
    const std::string course = " --scene " + (kSource / "tests/fixtures/ShowcaseRide.json").string();
    ProgramRun human = runGame("--headless --autoplay human --reaction 0.15 --seed 4" + course);
    // Only the name is checked, not the word finished, because this rider may lose. What must hold
    // is that the same seed and reaction give the same output.
    EXPECT_EQ(human.output.rfind("ShowcaseRide ", 0), 0u) << human.output;
    EXPECT_EQ(runGame("--headless --autoplay human --reaction 0.15 --seed 4" + course).output, human.output);
    // A reaction delay without the human rider is refused, and the message must name the option
    // that was needed.
    ProgramRun lonely = runGame("--headless --autoplay --reaction 0.3" + course);
    EXPECT_NE(lonely.exitCode, 0);
    EXPECT_NE(lonely.output.find("--autoplay human"), std::string::npos) << lonely.output;
    // Two different refusals: boost is a tip but the plain bot can't ignore tips, while the human
    // rider is refused for a tip name that isn't known.
    EXPECT_NE(runGame("--headless --autoplay --ignore-tip boost" + course).exitCode, 0);
    EXPECT_NE(runGame("--headless --autoplay human --ignore-tip flying" + course).exitCode, 0);
}

TEST(AutoplayRide, AFixedInputRiderHoldsItsKeysOnlyWhileTheBikeAnswersThem) {
    app::GameStart game = showcaseRide();
    ASSERT_EQ(game.error, "");
    sb::World& world = *game.world;
    world.frame(1.0 / 60);
    auto* bike = app::riderBike(world);
    ASSERT_NE(bike, nullptr);
    for (app::HeldKeys held : {app::HeldKeys::Throttle, app::HeldKeys::ThrottleAndBoost}) {
        SCOPED_TRACE(int(held));
        // The rider is built here and not added to the world, so its input runs only when called
        // below and no frame can change the result in between.
        app::AutoplaySystem rider(world, held);
        auto* input = world.service<sb::RidingInput>();
        for (bool control : {false, true}) {
            // Without this, the throttle held in an earlier pass would still be set when control
            // is off, and the expected zeros would fail or prove nothing.
            input->clear();
            bike->playerControl = control;
            rider.input();
            EXPECT_EQ(input->throttle, control ? 1.0f : 0.0f);
            // Boost needs both player control and the variant that holds it. Throttle is held by
            // both variants, and lean and brake by neither.
            EXPECT_EQ(input->boost, control && held == app::HeldKeys::ThrottleAndBoost);
            EXPECT_EQ(input->lean, 0.0f);
            EXPECT_EQ(input->brake, 0.0f);
        }
    }
}

TEST(AutoplayRide, TheFixedInputRidersAreAskedForByNameAndListedInTheHelp) {
    const std::string course = " --scene " + (kSource / "tests/fixtures/ShowcaseRide.json").string();
    for (const char* held : {"hold:throttle", "hold:throttle+boost"}) {
        ProgramRun r = runGame(std::string("--headless --autoplay ") + held + course);
        // Holding fixed keys may well lose the course, so exit codes 0 and 1 both pass. The name
        // at the start of the line then shows that a ride took place.
        EXPECT_LE(r.exitCode, 1) << r.output;  // a ride, finished or lost
        EXPECT_EQ(r.output.rfind("ShowcaseRide ", 0), 0u) << r.output;
        EXPECT_NE(runGame("--help").output.find(held), std::string::npos);
    }
    EXPECT_NE(runGame("--headless --autoplay hold:brake" + course).exitCode, 0);
    // As with the plain bot, a reaction delay is refused for a rider that holds fixed keys.
    EXPECT_NE(runGame("--headless --autoplay hold:throttle --reaction 0.3" + course).exitCode, 0);
}

TEST(AutoplayRide, ALevelNumberNamesTheRide) {
    ProgramRun r = runGame("--headless --autoplay --level 3 --scene " + (kSource / "tests/fixtures/ShowcaseRide.json").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The same scene without a level number reports itself as ShowcaseRide; the number takes the
    // place of the scene's name.
    EXPECT_EQ(r.output.rfind("level 3 finished in ", 0), 0u) << r.output;
}

TEST(AutoplayRide, TheLevelControllerFlowSaysWhenTheLevelIsWon) {
    // Intro, hand-over, countdown, the ride through the zones and the finish of the fixture level.
    ProgramRun r =
        runGame("--headless --autoplay --level 1 --scenes " + (kSource / "tests/fixtures/levelflow").string() + " --scene LevelFlowRide");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.rfind("level 1 finished in ", 0), 0u) << r.output;
}

// The command leaves out --headless on purpose, so this test expects to run on a machine with no
// display.
TEST(AutoplayRide, WithoutADisplayThePlainCommandSaysSoAndRunsHeadless) {
    ProgramRun r = runGame("--seconds 1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("No display here"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--screenshot"), std::string::npos);
    // With the game's own scenes the fallback is the bot riding level 1; without them a plain run.
    bool gameScenes = std::filesystem::exists(kSource / "content/scenes/Splash.json");
    EXPECT_NE(r.output.find(gameScenes ? "level 1 " : "headless run ended"), std::string::npos) << r.output;
}

TEST(AutoplayRide, TheGamesLinesCarryTheirLevelAndSourceAndTheRunsOwnLinesPrintBare) {
    ProgramRun r = runGame("--headless --seconds 1 --scene Splash");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[info ] services/FirebaseInit: Fetching data...\n"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error] "), std::string::npos) << r.output;
    // Takes the last line. The output ends in a newline, so the search starts one character before
    // it: in "a\nb\n" it finds index 1 and the line starts at 2. With no earlier newline, npos + 1
    // wraps to 0 and the whole output is used.
    std::string last = r.output.substr(r.output.rfind('\n', r.output.size() - 2) + 1);
    EXPECT_EQ(last.rfind("headless run ended after ", 0), 0u) << last;
}

TEST(AutoplayRide, ABikeThatRidesOffTheEndOfTheCourseLoses) {
    app::GameStart game = showcaseRide();
    ASSERT_EQ(game.error, "");
    sb::World* world = game.world.get();
    world->frame(1.0 / 60);
    // Cut the course short before anything has entered the simulation: no loop, no finish.
    world->find("Ground")->findComponent<sb::PolylineShape>()->points = {{0, 0, -40}, {0, 0, 60}};
    // With the finish switched off the ride can't be won, and the loop's switches can't act on a
    // bike whose loop is gone.
    for (const char* gone : {"LoopEntry", "LoopExit", "Finish"}) world->find(gone)->setSwitchedOn(false);
    world->addSystem(std::make_unique<app::AutoplaySystem>(*world));
    app::RideReferee referee(*world, 120);
    std::optional<app::RideOutcome> outcome;
    // At most 3600 frames of 1/60 s, one minute of game time. The loop stops at the first verdict,
    // and if none comes the assertion below fails instead of the test hanging.
    for (int i = 0; i < 60 * 60 && !outcome; ++i) {
        world->frame(1.0 / 60);
        outcome = referee.check();
    }
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->finished);
    EXPECT_EQ(app::describeOutcome("level 2", *outcome), "level 2 lost: fell off the course");
}

TEST(AutoplayRide, OutcomesReadAsTestersExpect) {
    EXPECT_EQ(app::describeOutcome("level 3", {true, 104.24, ""}), "level 3 finished in 104.2 s");
    EXPECT_EQ(app::describeOutcome("level 3", {false, 180, "time up"}), "level 3 lost: time up");
    // The last three values are the falls, the clock's limit and the clock's reading: 1, 201 and
    // 106 become "clock 106.0 of 201.0 s" and "1 fall". When they are left out, as above, neither
    // part is printed.
    EXPECT_EQ(app::describeOutcome("level 3", {true, 104.24, "", 1, 201, 106}),
              "level 3 finished in 104.2 s (clock 106.0 of 201.0 s), 1 fall");
    // A lost ride gives its reason in place of the ride time, so the 90 appears nowhere, and four
    // falls take the plural.
    EXPECT_EQ(app::describeOutcome("level 3", {false, 90, "fell too often", 4, 201, 92.5}),
              "level 3 lost: fell too often (clock 92.5 of 201.0 s), 4 falls");
}

}  // namespace
