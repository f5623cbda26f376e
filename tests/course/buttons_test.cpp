/*
 * Presses the in-game buttons, mostly on a RiderFlowScene, and checks what they do to the time
 * scale, panels, sounds, stored preferences and scene loads. Effects on the running scene are
 * checked right after the press, while a scene load stays pending until frames have run, so those
 * checks follow world.frames(2). Several tests first set up the state opposite to the expected
 * one, such as a time scale of 0 or a sound switched off, so that the button's own effect shows.
 * The last two tests use physics to measure the boost push.
 */
#include "level/riderflow_scene.h"

using namespace sb;
using riderflow::RiderFlowScene;

namespace {

TEST(Buttons, NextOnTheLastLevelRequestsTheGameplaySceneAndClampsBeforeItStarts) {
    RiderFlowScene s({.level = 19, .unlocked = 20});
    // A Ref turns false once its target is destroyed, which tells a reloaded scene from one that
    // stayed.
    Ref<LevelControlling> before(s.lc);
    s.buttons->NextBtnPressed();
    EXPECT_EQ(s.world.prefs().getInt("SelectedLevel"), 19) << "20 was stored, then clamped before the frame ended";
    EXPECT_TRUE(s.world.scenes().hasPendingLoad());
    EXPECT_TRUE(s.click->isPlaying());
    s.world.frames(2);
    EXPECT_FALSE(before) << "a new gameplay scene was loaded";
    EXPECT_EQ(s.world.scenes().activeName(), "GamePlay");
    // levelNo counts from 1, the stored index from 0.
    EXPECT_EQ(s.lc->levelNo, 20) << "level index 19 starts again";
    EXPECT_TRUE(s.levels[19]->switchedOn());
}

TEST(Buttons, NextStoresTheFollowingLevel) {
    RiderFlowScene s({.level = 4, .unlocked = 6});
    s.world.setTimeScale(0);
    s.bikeSound->setSwitchedOn(false);
    s.buttons->NextBtnPressed();
    EXPECT_EQ(s.world.prefs().getInt("SelectedLevel"), 5);
    EXPECT_DOUBLE_EQ(s.world.timeScale(), 1);
    EXPECT_TRUE(s.bikeSound->switchedOn());
    s.world.frames(2);
    EXPECT_TRUE(s.levels[5]->switchedOn());
    EXPECT_EQ(s.levelTxt->text, "Level 6");
}

TEST(Buttons, PauseThenResume) {
    RiderFlowScene s;
    s.buttons->PauseBtnPressed();
    EXPECT_DOUBLE_EQ(s.world.timeScale(), 0);
    EXPECT_TRUE(s.click->isPlaying());
    EXPECT_FALSE(s.bikeSound->switchedOn());
    EXPECT_TRUE(s.pausePanel->switchedOn());
    EXPECT_FALSE(s.controls->switchedOn());
    const double stoppedAt = s.world.gameTime();
    s.run(1);
    EXPECT_DOUBLE_EQ(s.world.gameTime(), stoppedAt);

    // Silences the click from the pause, so that the next check hears the one from the resume.
    s.click->stop();
    s.buttons->ResumeBtnPressed();
    EXPECT_DOUBLE_EQ(s.world.timeScale(), 1);
    EXPECT_TRUE(s.click->isPlaying());
    EXPECT_TRUE(s.bikeSound->switchedOn());
    EXPECT_FALSE(s.pausePanel->switchedOn());
    EXPECT_TRUE(s.controls->switchedOn());
}

TEST(Buttons, SoundSwitchFlipsTheGlobalPauseAndTheIcon) {
    RiderFlowScene s;
    SoundListener& listener = SoundListener::of(s.world);
    // The pause flag is flipped from whatever it was, while the icon and the press count go by
    // presses: with the listener paused before, the first press makes it play and still shows the
    // icon.
    for (bool startPaused : {false, true}) {
        SCOPED_TRACE(startPaused ? "listener paused before" : "listener playing before");
        listener.paused = startPaused;
        s.buttons->SoundOnOff();
        EXPECT_EQ(listener.paused, !startPaused);
        EXPECT_TRUE(s.soundOffImg->enabled());
        EXPECT_EQ(s.buttons->pressCountingSound, 1);
        s.buttons->SoundOnOff();
        EXPECT_EQ(listener.paused, startPaused);
        EXPECT_FALSE(s.soundOffImg->enabled());
        EXPECT_EQ(s.buttons->pressCountingSound, 0);
    }
    EXPECT_EQ(s.world.prefs().hasKey("SoundVal"), false) << "the saved setting is not touched";
}

TEST(Buttons, MusicSwitchStopsAndPlaysOnlyTheMusic) {
    RiderFlowScene s;
    ASSERT_TRUE(s.music->isPlaying());
    // A second sound, to show that the music switch leaves it alone.
    s.alarm->play();
    s.buttons->MusicOnOff();
    EXPECT_FALSE(s.music->isPlaying());
    EXPECT_TRUE(s.musicOffImg->enabled());
    EXPECT_TRUE(s.alarm->isPlaying());
    s.buttons->MusicOnOff();
    EXPECT_TRUE(s.music->isPlaying());
    EXPECT_FALSE(s.musicOffImg->enabled());
    EXPECT_FALSE(s.world.prefs().hasKey("MusicVal"));
}

TEST(Buttons, LeavingButtonsRestoreTheTimeScaleAndLoadTheirScene) {
    struct Case {
        const char* name;
        // Pointer to member function, so one loop can press a different button per case.
        void (GameButtonController::*press)();
        const char* scene;
    };
    const Case cases[] = {
        {"home", &GameButtonController::HomeBtnPressed, "MainMenu"},
        {"garage", &GameButtonController::GarageBtnClicked, "MainMenu"},
        {"restart", &GameButtonController::RestartBtnPressed, "GamePlay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RiderFlowScene s;
        s.buttons->PauseBtnPressed();
        Ref<LevelControlling> before(s.lc);
        (s.buttons->*c.press)();
        EXPECT_DOUBLE_EQ(s.world.timeScale(), 1);
        s.world.frames(2);
        EXPECT_EQ(s.world.scenes().activeName(), c.scene);
        EXPECT_FALSE(before);
        // home and garage load the same scene; the Garage value tells them apart. The name is
        // compared as a string, since == on two char pointers would compare addresses.
        EXPECT_EQ(s.world.prefs().getInt("Garage"), std::string(c.name) == "garage" ? 1 : 0);
    }
}

TEST(Buttons, TheObjectivePanelHoldsTheWorldUntilItsOk) {
    RiderFlowScene s({.objectiveUp = true});
    // Off beforehand, so that the OK button is what switches them on.
    s.controls->setSwitchedOn(false);
    // Up at the start: nothing moves and no game time passes, however long the player reads.
    EXPECT_DOUBLE_EQ(s.world.timeScale(), 0);
    const double before = s.world.gameTime();
    s.run(20);
    EXPECT_DOUBLE_EQ(s.world.gameTime(), before);
    s.buttons->OKBtnOPPressed();
    EXPECT_DOUBLE_EQ(s.world.timeScale(), 1);
    EXPECT_FALSE(s.objectivePanel->switchedOn());
    EXPECT_TRUE(s.controls->switchedOn());
    s.run(1);
    EXPECT_GT(s.world.gameTime(), before);
}

TEST(Buttons, RatePromptAnswers) {
    RiderFlowScene s({.level = 2, .unlocked = 3});
    s.lc->LevelCompleted();
    s.run(1);
    ASSERT_TRUE(s.ratePanel->switchedOn());
    s.buttons->Later();
    EXPECT_FALSE(s.ratePanel->switchedOn());
    EXPECT_TRUE(s.completePanel->switchedOn());
    EXPECT_NE(s.world.prefs().getInt("rateus"), 1);

    // Later closed the prompt, so the panels are put back by hand for the second answer.
    s.ratePanel->setSwitchedOn(true);
    s.completePanel->setSwitchedOn(false);
    s.buttons->RateNow();
    EXPECT_EQ(s.world.prefs().getInt("rateus"), 1);
    EXPECT_FALSE(s.ratePanel->switchedOn());
    EXPECT_TRUE(s.completePanel->switchedOn());
    // The cast throws std::bad_cast if the world has another kind of link opener. One link in the
    // list means Later opened none.
    auto& links = dynamic_cast<RecordingLinkOpener&>(s.world.links());
    EXPECT_EQ(links.opened(), std::vector<std::string>{s.services.settings->storePageLink});

    // The next rated level no longer asks.
    RiderFlowScene later({.level = 5, .unlocked = 6});
    // Stored before the level completes, so the completion finds the answer already given.
    later.world.prefs().setInt("rateus", 1);
    later.lc->LevelCompleted();
    later.run(1);
    EXPECT_FALSE(later.ratePanel->switchedOn());
}

TEST(Buttons, BoostPushesTheTaggedBikeOnlyWhilePressed) {
    RiderFlowScene s({.physics = true});
    // With no turn the bike's forward is +z, so the boost shows in z alone.
    s.bikes[0]->transform().setAnglesDegrees({0, 0, 0});
    EXPECT_EQ(s.buttons->rickshaw.get(), s.bike);
    s.run(0.1);
    EXPECT_FLOAT_EQ(s.body->velocity().z, 0);
    s.buttons->pressed = true;
    s.world.frames(30);
    s.buttons->pressed = false;
    s.world.frames(1);  // the last frame's push acts in the next fixed step
    // One push a frame, each acting for one fixed step of 1/120 s, along the bike's forward axis.
    const float boosted = s.body->velocity().z;
    // A push that lasted for two fixed steps would give twice this value.
    EXPECT_NEAR(boosted, 30 * GameButtonController::kBoostAcceleration / 120, 0.01);
    EXPECT_NEAR(s.body->velocity().y, 0, 1e-4);
    s.run(0.5);
    // Released, the bike neither gains nor loses speed.
    EXPECT_FLOAT_EQ(s.body->velocity().z, boosted);
}

TEST(Buttons, BoostWithNoPlayerObjectDoesNothing) {
    World world;
    world.makeCurrent();
    // Without gravity, a push would be the sole source of velocity, so the exact zero below proves
    // there was none.
    PhysicsSimulation::install(world).setGravity(Vec3(0));
    SceneObject& bike = world.createObject("Bike");  // not tagged "Player"
    auto& body = bike.addComponent<PhysicsBody>();
    bike.addComponent<BoxShape>();
    auto& buttons = world.createObject("Buttons").addComponent<GameButtonController>();
    buttons.pressed = true;
    world.frames(30);
    buttons.NosBtnClicked();
    world.frames(2);
    EXPECT_FALSE(buttons.rickshaw);
    EXPECT_EQ(body.velocity(), Vec3(0));
}

}  // namespace
