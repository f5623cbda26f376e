/*
 * Drives a SettingsHandler in a ride scene by calling its methods directly, not through button
 * presses. buildRide makes two vehicles, a hidden panel with the on and off looks, and two sound
 * sources; the fixture loads that scene and keeps the handler in `settings`. The tests compare the
 * `sound` and `music` preferences with the handler's own index and with what is shown or playing.
 * In both preferences 0 means on and 1 means off. The last test does without the fixture, so that
 * no level controller exists.
 */
#include <gtest/gtest.h>

#include "frontend/SettingsHandler.h"
#include "frontend_scenes.h"
#include "level/GameplayController.h"
#include "platform/physics/physics.h"

using namespace sb;
using namespace fetest;

namespace {

// The in-ride settings panel over a level controller with two bikes.
void buildRide(Scene& s) {
    SceneObject& level = s.createObject("Level");
    auto& controller = level.addComponent<GameplayController>();
    for (int i = 0; i < 2; ++i) {
        SceneObject& bike = s.createObject("Car" + std::to_string(i));
        bike.setSwitchedOn(false);
        bike.addComponent<PhysicsBody>();
        // The place in `cars` is the number SelectedVehicle stores, so the order of the loop makes
        // Car1 number 1.
        controller.cars.push_back(&bike);
    }
    buildAdControllers(s);
    SceneObject& panel = s.createObject("RideSettings");
    panel.setSwitchedOn(false);
    // The handler sits on an object of its own, outside the panel, so hiding the panel does not
    // switch the handler off with it.
    auto& settings = s.createObject("RideSettingsController").addComponent<SettingsHandler>();
    settings.SettingPanel = &panel;
    settings.soundOn = &child(s, panel, "RideSoundOn");
    settings.soundOff = &child(s, panel, "RideSoundOff");
    settings.musicOn = &child(s, panel, "RideMusicOn");
    settings.musicOff = &child(s, panel, "RideMusicOff");
    SceneObject& audio = s.createObject("RideAudio");
    auto source = [&](const char* n) {
        auto& a = child(s, audio, n).addComponent<SoundSource>();
        a.clip = SoundClip{n, 0};
        return Ref<SoundSource>(&a);
    };
    settings.soundaud = source("RideSoundSource");
    settings.musicaud = source("RideMusicSource");
}

class RideSettingsTest : public FrontEndTest {
protected:
    void SetUp() override {
        PhysicsSimulation::install(world);
        // The builder has to be registered before open(), which runs it.
        world.scenes().add("GamePlay", buildRide);
        open("GamePlay");
        settings = world.findFirst<SettingsHandler>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use `settings`
        // without checking it.
        ASSERT_NE(settings, nullptr);
    }
    // Which of each pair shows: "off" when the "turn it off" look shows, "on" for the other.
    std::string soundLook() { return look("RideSoundOn", "RideSoundOff"); }
    std::string musicLook() { return look("RideMusicOn", "RideMusicOff"); }
    std::string look(const char* on, const char* off) {
        // With only the "off" look shown, a is false and b is true, which gives "off"; equal
        // values give a text that matches neither expected look.
        bool a = shown(world, on), b = shown(world, off);
        return a == b ? "both or neither" : (b ? "off" : "on");
    }
    bool playing(const char* n) { return must(world, n).findComponent<SoundSource>()->isPlaying(); }
    SettingsHandler* settings = nullptr;
};

TEST_F(RideSettingsTest, OpeningAppliesTheStoredSwitchesOnly) {
    // The main-menu family is not read here.
    world.prefs().setInt("SoundVal", 1);
    // Of the two values stored here only `music` is a ride key. Nothing is stored under `sound`,
    // which counts as on, whereas a handler reading SoundVal would find 1 and stay silent.
    world.prefs().setInt("music", 1);
    must(world, "RideSettings").setSwitchedOn(true);
    settings->StartSetting();
    EXPECT_TRUE(playing("RideSoundSource"));
    EXPECT_FALSE(playing("RideMusicSource"));
    EXPECT_EQ(soundLook(), "off");  // sound on: the look that turns it off
    EXPECT_EQ(musicLook(), "on");
}

TEST_F(RideSettingsTest, TogglesAreStoredAtOnceAndShowTheSameLookAsOpening) {
    must(world, "RideSettings").setSwitchedOn(true);
    settings->StartSetting();
    // Three presses reach both 0 and 1, whichever of them the index starts from.
    for (int press = 0; press < 3; ++press) {
        settings->SoundBtn();
        // The default of -1 tells a value that was never stored from a stored 0.
        int stored = world.prefs().getInt("sound", -1);
        EXPECT_EQ(stored, settings->soundindex);
        std::string afterToggle = soundLook();
        settings->StartSetting();  // heard only now, and looking the same
        EXPECT_EQ(soundLook(), afterToggle);
        EXPECT_EQ(playing("RideSoundSource"), stored == 0);
    }
    settings->MusicBtn();
    EXPECT_EQ(world.prefs().getInt("music"), 1);
    EXPECT_EQ(musicLook(), "on");
}

TEST_F(RideSettingsTest, TheToggleStartsFromTheSceneValueNotTheStore) {
    // Store and index disagree on purpose: a toggle from the stored 1 would write 0, while one
    // from the index 0 writes 1.
    world.prefs().setInt("sound", 1);
    settings->soundindex = 0;
    settings->SoundBtn();
    EXPECT_EQ(world.prefs().getInt("sound"), 1);
    settings->soundindex = 5;  // neither on nor off: left alone, stored as it is
    settings->SoundBtn();
    EXPECT_EQ(settings->soundindex, 5);
    EXPECT_EQ(world.prefs().getInt("sound"), 5);
}

TEST_F(RideSettingsTest, SavingResumesTheRideAndReleasesTheSelectedBike) {
    world.prefs().setInt("SelectedVehicle", 1);
    auto* car0 = must(world, "Car0").findComponent<PhysicsBody>();
    auto* car1 = must(world, "Car1").findComponent<PhysicsBody>();
    // Both bodies are frozen, so the checks after saving can tell the selected one, which is
    // released, from the other, which must stay held.
    car0->setKinematic(true);
    car1->setKinematic(true);  // the pause button's freeze
    must(world, "RideSettings").setSwitchedOn(true);
    SideBannerAds::Instance()->ShowBannerMRECT();
    world.setTimeScale(0);
    settings->SaveButton();
    EXPECT_EQ(world.timeScale(), 1);
    EXPECT_FALSE(shown(world, "RideSettings"));
    EXPECT_FALSE(car1->isKinematic());
    EXPECT_TRUE(car0->isKinematic());
    EXPECT_FALSE(services.network->views.back()->visible);
    EXPECT_TRUE(playing("RideSoundSource"));
}

TEST_F(RideSettingsTest, CancelLeavesTimeAndBikeAsTheyAre) {
    auto* car0 = must(world, "Car0").findComponent<PhysicsBody>();
    car0->setKinematic(true);
    must(world, "RideSettings").setSwitchedOn(true);
    world.setTimeScale(0);
    settings->CancelBtn();
    EXPECT_FALSE(shown(world, "RideSettings"));
    EXPECT_EQ(world.timeScale(), 0);
    EXPECT_TRUE(car0->isKinematic());
}

TEST(RideSettingsAlone, SavingWithoutALevelControllerSkipsTheBike) {
    World world;
    CapturedLog log;
    auto& settings = world.createObject("Settings").addComponent<SettingsHandler>();
    // The reference is static and shared between tests, so it is emptied here in case another test
    // left a controller in it. None of the handler's fields is set either, so SaveButton also runs
    // without a panel or sources.
    GameplayController::instance() = nullptr;
    settings.SaveButton();
    EXPECT_TRUE(log.containsInfo("No level controller in this scene; no bike to release"));
}

}  // namespace
