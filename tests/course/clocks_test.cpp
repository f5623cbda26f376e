/*
 * Checks the two level clocks, the ride clock that ends in a loss and the countdown that opens the
 * time-up panel, together with the text formats they show. Each scene struct builds a world,
 * stores the selected level in the preferences and wires up the clock while its object is switched
 * off, so that the clock starts with everything in place. The tests then run frames up to a chosen
 * game time or until a condition holds, and compare texts, lights, sounds, panels and flags.
 * Expected times follow from a clock minute that lasts 58 seconds, because the seconds roll over
 * at about 1 and not at 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/ClockText.h"
#include "course/Gameplaytime.h"
#include "course/TimeUPHandler.h"
#include "level/GameplayController.h"
#include "level/LevelControlling.h"
#include "shared/AudioManagerGP.h"
#include "shared/UiObjectController.h"

using namespace sb;

namespace {

constexpr double kStep = 1.0 / 60;

// Runs frames until this much game time has passed since the world began (a stopped world
// gives up after as many frames as the wait would take at full speed).
void runUntil(World& world, double gameSeconds) {
    // The cap is fixed on entry from the time still to go: waiting 10 s allows about 600 frames
    // plus two spare ones. At time scale zero the loop would otherwise never end.
    const double frameCap = (gameSeconds - world.gameTime()) / kStep + 2;
    // The small margin absorbs rounding from adding up many steps of 1/60 s, which could otherwise
    // cost one extra frame.
    for (int n = 0; world.gameTime() < gameSeconds - 1e-9; ++n) {
        if (n > frameCap) {
            ADD_FAILURE() << "game time stopped at " << world.gameTime() << " s, short of " << gameSeconds << " s";
            return;
        }
        world.frame(kStep);
    }
}

// Runs frames until `done` holds; returns the game time of that frame (or -1 after `limit`).
template <class Pred>
double timeWhen(World& world, Pred done, double limit) {
    // The limit is compared with game time, so the world must be running. The condition is tested
    // after each frame and never before the first one.
    while (world.gameTime() < limit) {
        world.frame(kStep);
        if (done()) return world.gameTime();
    }
    // Since the expected times are positive, -1 makes the caller's comparison fail when the
    // condition never held.
    return -1;
}

// Each roll-over can land a frame late (the seconds sit a hair above 1 on the due frame).
constexpr double kTolerance = 0.15;

TEST(ClockText, FormatsMinutesAndWholeSeconds) {
    struct Case {
        int minutes;
        float seconds;
        const char* padded;
        const char* unpadded;
    };
    const Case cases[] = {
        {3, 14.6f, "03 : 14", "03 : 14"}, {2, 5.2f, "02 : 05", "02 : 5"},  {3, 9.5f, "03 : 09", "03 : 9"},
        {0, 0.99f, "00 : 00", "00 : 0"},  {0, -0.5f, "00 : 00", "00 : 0"},  // truncation toward zero
        {12, 40, "012 : 40", "012 : 40"},                                   // the leading 0 is one character whatever the minutes
    };
    // Both formats run on the same inputs, because they differ only when the seconds have a single
    // digit.
    for (const Case& c : cases) {
        EXPECT_EQ(clocktext::padded(c.minutes, c.seconds), c.padded) << c.minutes << ":" << c.seconds;
        EXPECT_EQ(clocktext::unpadded(c.minutes, c.seconds), c.unpadded) << c.minutes << ":" << c.seconds;
    }
}

// A gameplay scene with the ride clock, its three texts and lights, a sound registry and a
// level controller whose loss panel the time-out opens.
struct RideScene {
    explicit RideScene(int level, int sceneMin = 0, float sceneSec = 0) {
        world.makeCurrent();
        // The level must be stored before the clock is switched on, because the clock picks its
        // starting time from it.
        world.prefs().setInt("SelectedLevel", level);
        SceneObject& audioObj = world.createObject("Audio");
        // The registry sleeps until both sources are assigned, so it never wakes with empty
        // fields.
        audioObj.setSwitchedOn(false);
        auto& audio = audioObj.addComponent<AudioManagerGP>();
        alarm = &world.createObject("Alarm", &audioObj).addComponent<SoundSource>();
        alarm->clip = SoundClip{"alarm", 2};
        music = &world.createObject("Music", &audioObj).addComponent<SoundSource>();
        music->clip = SoundClip{"music", 0};
        audio.alertAlarm = alarm;
        audio.gamePlaySound = music;
        audioObj.setSwitchedOn(true);
        music->play();

        SceneObject& controllerObj = world.createObject("Controller");
        controllerObj.setSwitchedOn(false);  // its own set-up is not under test here
        auto& controller = controllerObj.addComponent<GameplayController>();
        loosePanel = &world.createObject("GameLoosePanel");
        loosePanel->setSwitchedOn(false);
        controller.GameLoosePanel = loosePanel;
        // The controller object stays switched off, so the test itself registers the instance
        // through which the time-out reaches the loss panel.
        GameplayController::instance() = &controller;

        SceneObject& o = world.createObject("Clock");
        o.setSwitchedOn(false);
        clock = &o.addComponent<Gameplaytime>();
        clock->min = sceneMin;
        clock->sec = sceneSec;
        timetext = &world.createObject("Timetext").addComponent<Text>();
        totalTime = &world.createObject("totalTime").addComponent<Text>();
        totalTimeF = &world.createObject("totalTimeF").addComponent<Text>();
        // The marker text shows later whether the clock has written to a text at all.
        for (Text* t : {timetext, totalTime, totalTimeF}) t->text = "scene";
        clock->Timetext = &timetext->object();
        clock->totalTime = totalTime;
        clock->totalTimeF = totalTimeF;
        redLight = &world.createObject("redLight");  // on in the scene: the start switches it off
        clock->redLight = redLight;
        o.setSwitchedOn(true);
        // The clock ticks only while this flag is set; tests of the idle state clear it again
        // before their first frame.
        GameplayController::gamestarted() = true;
    }

    World world;
    Gameplaytime* clock = nullptr;
    Text *timetext = nullptr, *totalTime = nullptr, *totalTimeF = nullptr;
    SceneObject* redLight = nullptr;
    SceneObject* loosePanel = nullptr;
    SoundSource *alarm = nullptr, *music = nullptr;
};

struct RideCase {
    int level;
    const char* first;
    std::vector<std::pair<double, const char*>> shows;  // when Timetext first shows a text, before the warning
    double timeOut;                                     // the warning comes 30 s before
};

// Level 0 starts at 2:30. The 30 seconds reach 1 after 29 s and the display turns to 01 : 59, the
// next roll-over follows 58 s later at 87 s, and the last minute ends at 145 s. Level 19 starts at
// 6:00, where the seconds are already below 1, so it rolls to 05 : 59 on the first frame and runs
// out after six times 58 s, at 348 s.
TEST(RideClock, RunsOutByTheLevelTable) {
    const RideCase cases[] = {
        {0, "02 : 29", {{29, "01 : 59"}, {87, "00 : 59"}}, 145},
        {11, "04 : 59", {{58, "03 : 59"}, {232, "00 : 59"}}, 290},
        {19, "05 : 59", {{290, "00 : 59"}}, 348},
    };
    for (const RideCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        RideScene s(c.level);
        s.world.frame(kStep);
        EXPECT_EQ(s.timetext->text, c.first);
        for (auto [t, shown] : c.shows) {
            // Before C++20 a lambda may not capture a structured binding, so the text is copied
            // into an ordinary variable first.
            std::string text = shown;
            EXPECT_NEAR(timeWhen(
                            s.world, [&] { return s.timetext->text == text; }, t + 1),
                        t, kTolerance)
                << text;
        }
        const double warning = c.timeOut - 30;
        // Stopping just short of the due time proves that the warning does not come early; the
        // search below then finds the frame on which it does come.
        runUntil(s.world, warning - kTolerance);
        EXPECT_FALSE(s.redLight->switchedOn());
        EXPECT_FALSE(s.alarm->isPlaying());
        EXPECT_TRUE(s.music->isPlaying());
        EXPECT_NEAR(timeWhen(
                        s.world, [&] { return s.redLight->switchedOn(); }, warning + 1),
                    warning, kTolerance);
        // For level 0 the warning is due at 115 s, 28 s into the last minute, when the seconds
        // have just dropped below 31. Because the clock runs out at 1 and not at 0, 30 s remain.
        EXPECT_EQ(s.timetext->text, "00 : 30");
        EXPECT_TRUE(s.alarm->isPlaying());
        EXPECT_TRUE(s.alarm->loop);
        EXPECT_FALSE(s.music->isPlaying());
        EXPECT_TRUE(s.clock->alertAlram);

        // The same pattern guards the end: no loss shortly before the due time, then the loss
        // within the tolerance.
        runUntil(s.world, c.timeOut - kTolerance);
        EXPECT_FALSE(GameplayController::gameover());
        EXPECT_FALSE(s.loosePanel->switchedOn());
        EXPECT_NEAR(timeWhen(
                        s.world, [] { return GameplayController::gameover(); }, c.timeOut + 1),
                    c.timeOut, kTolerance);
        EXPECT_TRUE(s.loosePanel->switchedOn());
        EXPECT_EQ(s.timetext->text, "00 : 00");
        EXPECT_EQ(s.totalTime->text, "00 : 0");
        EXPECT_EQ(s.totalTimeF->text, "00 : 0");
    }
}

TEST(RideClock, AppliesTheTableOrKeepsTheScenesValues) {
    struct Case {
        int level;
        int min;
        float sec;
    };
    // The table covers levels 0 to 19. For 20, -1 and 100 the clock keeps the 1:12.5 that the
    // scene gave it.
    const Case cases[] = {{0, 2, 30}, {6, 3, 59}, {13, 5, 55}, {19, 6, 0}, {20, 1, 12.5f}, {-1, 1, 12.5f}, {100, 1, 12.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        RideScene s(c.level, 1, 12.5f);
        // With the ride not started no time is subtracted, so the table values can be compared
        // exactly, even the 6:00 that would roll over on its first tick.
        GameplayController::gamestarted() = false;  // applied at the start, ticking or not
        s.world.frame(kStep);
        EXPECT_EQ(s.clock->level, c.level);
        EXPECT_EQ(s.clock->min, c.min);
        EXPECT_FLOAT_EQ(s.clock->sec, c.sec);
        EXPECT_EQ(s.clock->minute, c.min);
        EXPECT_FLOAT_EQ(s.clock->second, c.sec);
    }
}

TEST(RideClock, ShowsPaddedAndUnpaddedTexts) {
    // The extra step is what the first tick takes away, which leaves 9.5 s on display.
    RideScene s(-1, 3, 9.5f + float(kStep));  // no table entry: 3 min 9.5 s after the first tick
    s.world.frame(kStep);
    EXPECT_EQ(s.timetext->text, "03 : 09");
    EXPECT_EQ(s.totalTime->text, "03 : 9");
    EXPECT_EQ(s.totalTimeF->text, "03 : 9");
}

TEST(RideClock, StartsTheAlarmOnceAndKeepsTheMusicStopped) {
    RideScene s(0);
    // For level 0 the warning starts at 115 s and the clock runs out at 145 s, so 116 s and 130 s
    // both lie inside the warning.
    runUntil(s.world, 116);
    ASSERT_TRUE(s.alarm->isPlaying());
    s.alarm->stop();  // a later start would show as playing again
    s.music->play();  // the warning window stops it again on its next frame
    runUntil(s.world, 130);
    EXPECT_FALSE(s.alarm->isPlaying());
    EXPECT_FALSE(s.music->isPlaying());
}

TEST(RideClock, IdlesWhileNoRideRuns) {
    struct Case {
        const char* name;
        bool started, ended;
    };
    for (Case c : {Case{"before the ride starts", false, false}, Case{"after the level ended", true, true}}) {
        SCOPED_TRACE(c.name);
        RideScene s(0);
        GameplayController::gamestarted() = c.started;
        GameplayController::gameEnd() = c.ended;
        // This is well past the 145 s after which a running level 0 clock would have ended the
        // ride.
        runUntil(s.world, 200);
        EXPECT_EQ(s.timetext->text, "scene");
        EXPECT_EQ(s.totalTime->text, "scene");
        EXPECT_EQ(s.totalTimeF->text, "scene");
        // The light is on when the scene is built, so finding it off shows that the start ran even
        // though the clock never ticked.
        EXPECT_FALSE(s.redLight->switchedOn());
        EXPECT_FALSE(GameplayController::gameover());
        // The table value for level 0 has been loaded but not counted down.
        EXPECT_FLOAT_EQ(s.clock->sec, 30);
    }
}

TEST(RideClock, EndingTheLevelStopsIt) {
    RideScene s(0);
    runUntil(s.world, 10);
    GameplayController::gameEnd() = true;
    const std::string shown = s.timetext->text;
    runUntil(s.world, 60);
    EXPECT_EQ(s.timetext->text, shown);
    GameplayController::gameEnd() = false;  // the next ride start
    // The clock resumes from the time at which it stopped, so one more second is enough to change
    // the text.
    runUntil(s.world, 61);
    EXPECT_NE(s.timetext->text, shown);
}

// A countdown clock beside a result-panel controller whose time-up panel it opens.
struct CountdownScene {
    explicit CountdownScene(int level, int sceneMins = 0, float sceneSecs = 0) {
        world.makeCurrent();
        world.prefs().setInt("SelectedLevel", level);
        SceneObject& uiObj = world.createObject("UI");
        uiObj.setSwitchedOn(false);
        auto& ui = uiObj.addComponent<UiObjectController>();
        timeUpPanel = &world.createObject("timeUpPanel");
        timeUpPanel->setSwitchedOn(false);
        ui.timeUpPanel = timeUpPanel;
        uiObj.setSwitchedOn(true);
        SceneObject& lcObj = world.createObject("LevelControlling");
        // The level controller also sleeps until its lists are filled, as its set-up depends on
        // them.
        lcObj.setSwitchedOn(false);
        auto& lc = lcObj.addComponent<LevelControlling>();
        // There is a level and a finish point for each index from 0 to 19.
        for (int i = 0; i < 20; ++i) {
            lc.levelsContainer.push_back(&world.createObject("Level" + std::to_string(i)));
            lc.finishPointsPos.push_back(&world.createObject("Finish" + std::to_string(i)));
        }
        lc.playerContainer.push_back(&world.createObject("Bike0"));
        lcObj.setSwitchedOn(true);

        SceneObject& o = world.createObject("Countdown");
        o.setSwitchedOn(false);
        clock = &o.addComponent<TimeUPHandler>();
        clock->mins = sceneMins;
        clock->secs = sceneSecs;
        text = &world.createObject("timetext").addComponent<Text>();
        clock->timetext = text;
        o.setSwitchedOn(true);
    }

    World world;
    TimeUPHandler* clock = nullptr;
    Text* text = nullptr;
    SceneObject* timeUpPanel = nullptr;
};

TEST(Countdown, CallsTimeUpOnceWhenItRunsOut) {
    CountdownScene s(0);
    s.world.frame(kStep);
    EXPECT_EQ(s.text->text, "03 : 14");
    // Level 0 starts at 3:15. The 15 seconds reach 1 after 14 s, and three more minutes of 58 s
    // follow, which makes 188 s.
    runUntil(s.world, 188 - kTolerance);
    EXPECT_FALSE(s.timeUpPanel->switchedOn());
    EXPECT_EQ(s.world.prefs().getInt("Coins"), 0);
    EXPECT_NEAR(timeWhen(
                    s.world, [&] { return s.timeUpPanel->switchedOn(); }, 189),
                188, kTolerance);
    EXPECT_EQ(s.world.prefs().getInt("Coins"), 300) << "the time-up panel pays at once";
    // The last roll-over takes the minutes below zero, while the text stays at 00 : 00.
    EXPECT_EQ(s.clock->mins, -1);
    EXPECT_EQ(s.text->text, "00 : 00");
    // The panel leaves the world stopped; run on at full speed to see that nothing fires again.
    s.world.advance(4);
    EXPECT_EQ(s.world.timeScale(), 0);
    s.world.setTimeScale(1);
    // Another 200 s would fit a whole second countdown, so a clock that started over would pay the
    // coins twice.
    s.world.advance(200);
    EXPECT_EQ(s.world.prefs().getInt("Coins"), 300);
    EXPECT_EQ(s.text->text, "00 : 00");
}

TEST(Countdown, AppliesTheTableForIndicesZeroToFourteen) {
    struct Case {
        int level;
        int mins;
        float secs;
    };
    // This table ends at index 14. Levels 15 and 19, which the ride clock does have entries for,
    // keep the scene's 7:42.5 here.
    const Case cases[] = {{0, 3, 15}, {5, 3, 50}, {11, 4, 55}, {14, 5, 20}, {15, 7, 42.5f}, {19, 7, 42.5f}, {-1, 7, 42.5f}, {20, 7, 42.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        CountdownScene s(c.level, 7, 42.5f);
        // With time stopped, the first frame starts the clock without taking anything off the
        // values.
        s.world.setTimeScale(0);
        s.world.frame(kStep);
        EXPECT_EQ(s.clock->level, c.level);
        EXPECT_EQ(s.clock->mins, c.mins);
        EXPECT_FLOAT_EQ(s.clock->secs, c.secs);
    }
}

TEST(Clocks, NeitherMovesAtTimeScaleZero) {
    RideScene ride(0);
    ride.world.setTimeScale(0);
    ride.world.advance(30);
    EXPECT_EQ(ride.clock->min, 2);
    EXPECT_FLOAT_EQ(ride.clock->sec, 30);

    CountdownScene countdown(0);
    countdown.world.setTimeScale(0);
    countdown.world.advance(30);
    EXPECT_EQ(countdown.clock->mins, 3);
    EXPECT_FLOAT_EQ(countdown.clock->secs, 15);
    // The countdown still writes its text while time stands still, and it shows the full 15
    // seconds, not the 14 seen after one running frame.
    EXPECT_EQ(countdown.text->text, "03 : 15");
}

}  // namespace
