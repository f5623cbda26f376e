/*
 * Follows the main menu's sound switches from the stored value to the volumes and the buttons
 * shown. The scene's AudioManagerMM reads `SoundVal` and `MusicVal` as the menu starts, and the
 * panel's buttons change the volumes and store the new value. A stored 1 means off; the effects
 * then go from 1 to 0 and the music from 0.5 to 0, while the music source keeps playing. The last
 * two tests cover the registry's lifetime: a second one removes itself, an emptied reference is
 * found again, and the registry goes with its scene.
 */
#include <gtest/gtest.h>

#include "frontend_scenes.h"

using namespace sb;
using namespace fetest;

namespace {

class MenuSettingsTest : public FrontEndTest {
protected:
    // Only registers the scenes. Each test opens the menu itself, so it can store preferences or
    // swap a builder first.
    void SetUp() override { registerScenes(buildMenuParts); }
    // Dereferences Instance() unchecked, so it may be called only while a scene with a registry is
    // open.
    AudioManagerMM& registry() { return *AudioManagerMM::Instance(); }
    float effects(const char* which) {
        AudioManagerMM& r = registry();
        // The std::string makes this compare the text and not two pointers. Any name other than
        // "click" and "woosh" falls through to the unlock sound.
        if (which == std::string("click")) return r.btnClickSound->volume;
        if (which == std::string("woosh")) return r.wooshSound->volume;
        return r.unlockBikeSound->volume;
    }
    void expectEffects(float v) {
        for (const char* w : {"click", "woosh", "unlock"}) EXPECT_FLOAT_EQ(effects(w), v) << w;
    }
    float music() { return registry().mmSound->volume; }
    void openPanel() {
        must(world, "SettingPanel").setSwitchedOn(true);
        // The frame lets the newly shown panel start and set its buttons before a test reads them.
        world.frame(kStep);
    }
};

TEST_F(MenuSettingsTest, TheRegistryAppliesTheStoredSwitchesWhenTheMenuStarts) {
    struct Case {
        const char* name;
        int sound, music;  // -1: absent
        float effects, musicVolume;
    };
    // All cases share one store that is not cleared between them, so their order matters: "empty
    // store" must come first, and "sound off" relies on MusicVal still being absent.
    for (Case c : {Case{"empty store", -1, -1, 1, 0.5f}, Case{"sound off", 1, -1, 0, 0.5f}, Case{"music off", 0, 1, 1, 0},
                   Case{"other values count as on", 2, 7, 1, 0.5f}}) {
        SCOPED_TRACE(c.name);
        if (c.sound >= 0) world.prefs().setInt("SoundVal", c.sound);
        if (c.music >= 0) world.prefs().setInt("MusicVal", c.music);
        // Opening the menu again builds a new registry, which reads the values stored just above.
        open("MainMenu");
        expectEffects(c.effects);
        EXPECT_FLOAT_EQ(music(), c.musicVolume);
        EXPECT_TRUE(registry().mmSound->isPlaying());  // the switches never stop a source

        openPanel();
        EXPECT_EQ(shown(world, "SoundOffButton"), c.effects == 1);
        EXPECT_EQ(shown(world, "SoundOnButton"), c.effects == 0);
        EXPECT_EQ(shown(world, "MusicOffButton"), c.musicVolume > 0);
        EXPECT_EQ(shown(world, "MusicOnButton"), c.musicVolume == 0);
    }
}

TEST_F(MenuSettingsTest, MusicOffThenOnGivesHalfVolumeNeverFull) {
    open("MainMenu");
    openPanel();
    EXPECT_TRUE(press(world, "MusicOffButton"));
    EXPECT_FLOAT_EQ(music(), 0);
    EXPECT_EQ(world.prefs().getInt("MusicVal"), 1);
    EXPECT_TRUE(shown(world, "MusicOnButton"));
    EXPECT_FALSE(shown(world, "MusicOffButton"));
    EXPECT_TRUE(press(world, "MusicOnButton"));
    EXPECT_FLOAT_EQ(music(), 0.5f);
    EXPECT_EQ(world.prefs().getInt("MusicVal"), 0);
    EXPECT_TRUE(shown(world, "MusicOffButton"));
    expectEffects(1);
}

TEST_F(MenuSettingsTest, SoundPressesAreStoredAndHeardAtOnce) {
    open("MainMenu");
    openPanel();
    // Stopped first, so that only the press below can make the click sound play.
    registry().btnClickSound->stop();
    EXPECT_TRUE(press(world, "SoundOffButton"));
    EXPECT_TRUE(registry().btnClickSound->isPlaying());  // started before the sound went off
    expectEffects(0);
    EXPECT_EQ(world.prefs().getInt("SoundVal"), 1);
    EXPECT_TRUE(shown(world, "SoundOnButton"));
    EXPECT_FALSE(shown(world, "SoundOffButton"));
    EXPECT_FLOAT_EQ(music(), 0.5f);

    open("MainMenu");  // the next visit starts muted
    expectEffects(0);
    openPanel();
    EXPECT_TRUE(press(world, "SoundOnButton"));
    expectEffects(1);
    EXPECT_EQ(world.prefs().getInt("SoundVal"), 0);
}

TEST_F(MenuSettingsTest, OKClosesThePanelAndItsMediumRectangle) {
    open("MainMenu");
    openPanel();
    SideBannerAds::Instance()->ShowBannerMRECT();
    // back() on an empty vector is undefined, so the test must stop here if no view was made.
    ASSERT_FALSE(services.network->views.empty());
    EXPECT_TRUE(press(world, "SettingsOK"));
    EXPECT_FALSE(shown(world, "SettingPanel"));
    EXPECT_FALSE(services.network->views.back()->visible);
}

TEST_F(MenuSettingsTest, ASecondRegistryInTheSceneRemovesItself) {
    // Takes the place of the MainMenu builder from SetUp. buildMenuParts runs first, so its
    // MenuAudio is registered before SecondAudio, which is the one that has to go.
    world.scenes().add("MainMenu", [](Scene& s) {
        buildMenuParts(s);
        buildSoundRegistry(s, "SecondAudio");
    });
    open("MainMenu");
    EXPECT_EQ(named(world, "SecondAudio"), nullptr);
    ASSERT_NE(AudioManagerMM::Instance(), nullptr);
    EXPECT_EQ(&AudioManagerMM::Instance()->object(), named(world, "MenuAudio"));
}

TEST_F(MenuSettingsTest, InstanceFindsTheSceneRegistryWhenNoneIsRegistered) {
    open("MainMenu");
    AudioManagerMM* live = AudioManagerMM::instance().get();
    ASSERT_NE(live, nullptr);
    // instance() is the bare stored reference, which a test can empty; Instance() searches the
    // scene when it is empty and stores what it finds, as the next two checks show.
    AudioManagerMM::instance() = nullptr;
    EXPECT_EQ(AudioManagerMM::Instance(), live);
    EXPECT_EQ(AudioManagerMM::instance().get(), live);

    open("GamePlay");  // the registry went with its scene
    EXPECT_EQ(AudioManagerMM::Instance(), nullptr);
    AudioManagerMM::PlayClickSound();
    EXPECT_TRUE(log.containsInfo("No main-menu sound registry in this scene; skipped the click sound"));
}

}  // namespace
