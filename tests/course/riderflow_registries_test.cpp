/*
 * Pins down how the two registries publish themselves through a static slot and how stored
 * settings reach the sound sources. The slots are not tied to any one World, so the fixture
 * empties them and makes its own world current before each test. Tests then add registries
 * directly or through a scene factory and run one frame, in which waking claims the slot, turns
 * away later copies and sets the volumes. The accessor has to keep working across a reload and
 * before a registry has woken.
 */
#include <gtest/gtest.h>

#include "shared/AudioManagerGP.h"
#include "shared/UiObjectController.h"

using namespace sb;

namespace {

// Borrowed pointers to one registry's sources. They end with the scene that holds them, so after a
// reload the old ones serve only as addresses to compare.
struct Sources {
    SoundSource *complete, *fail, *click, *checkPoint, *music, *alarm;
};

// Gives each source its own child of `o` and wires it to the registry. The child is made through
// `o.scene()`, so this works inside a scene factory as well as on an object of a running world.
Sources addSources(SceneObject& o, AudioManagerGP& m) {
    auto source = [&](const char* name) {
        SceneObject& s = o.scene()->createObject(name, &o);
        auto& a = s.addComponent<SoundSource>();
        a.volume = 0.3f;  // a scene value that the settings must overwrite (or, for the alarm, keep)
        return &a;
    };
    // The order must match the fields of Sources, because the braces fill them by position.
    Sources s{source("complete"), source("fail"), source("click"), source("checkPoint"), source("music"), source("alarm")};
    m.levelComplete = s.complete;
    m.levelFail = s.fail;
    m.clickSound = s.click;
    m.checkPointSound = s.checkPoint;
    m.gamePlaySound = s.music;
    m.alertAlarm = s.alarm;
    return s;
}

class Registries : public ::testing::Test {
protected:
    void SetUp() override {
        // A registry left in the slot by an earlier test would make this test's first one count as
        // a second copy.
        AudioManagerGP::instance() = nullptr;
        UiObjectController::instance() = nullptr;
        world.makeCurrent();
    }
    // A gameplay scene with one sound registry; its sources are recorded in `sources`.
    void addGamePlayScene() {
        // The factory runs again on a reload and overwrites `sources`, so a test that needs the
        // old pointers has to copy them first.
        world.scenes().add("GamePlay", [this](Scene& scene) {
            SceneObject& o = scene.createObject("Audio");
            auto& m = o.addComponent<AudioManagerGP>();
            sources = addSources(o, m);
            scene.createObject("UI").addComponent<UiObjectController>();
        });
    }
    World world;
    Sources sources{};
};

struct VolumeCase {
    const char* name;
    int soundVal;  // -1: not stored
    int musicVal;
    // `click` also covers the checkpoint sound, and `jingle` covers both the complete and the fail
    // sound.
    float click, music, jingle;
};

// A stored 1 means off. SoundVal rules click and checkpoint, MusicVal rules the music and both
// jingles: with SoundVal 0 and MusicVal 1 the click is 1 while music and jingles are 0.
TEST_F(Registries, SavedSettingsSetTheVolumesWhenTheSoundRegistryStarts) {
    const VolumeCase cases[] = {
        {"nothing stored: all on, music at half", -1, -1, 1, 0.5f, 1},
        {"music off, sound on", 0, 1, 1, 0, 0},
        {"sound off, music on", 1, 0, 0, 0.5f, 1},
        {"both off", 1, 1, 0, 0, 0},
        {"any value but 1 is on", 7, 2, 1, 0.5f, 1},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own, so that no stored setting carries over to the next
        // one.
        World w;
        w.makeCurrent();
        AudioManagerGP::instance() = nullptr;
        if (c.soundVal >= 0) w.prefs().setInt("SoundVal", c.soundVal);
        if (c.musicVal >= 0) w.prefs().setInt("MusicVal", c.musicVal);
        SceneObject& o = w.createObject("Audio");
        // Kept inactive until all sources are wired, so the registry cannot wake half filled.
        o.setSwitchedOn(false);
        auto& m = o.addComponent<AudioManagerGP>();
        Sources s = addSources(o, m);
        o.setSwitchedOn(true);
        EXPECT_FLOAT_EQ(s.click->volume, 0.3f) << "nothing changes before the start";
        w.frame(1.0 / 60);
        EXPECT_FLOAT_EQ(s.click->volume, c.click);
        EXPECT_FLOAT_EQ(s.checkPoint->volume, c.click);
        EXPECT_FLOAT_EQ(s.music->volume, c.music);
        EXPECT_FLOAT_EQ(s.complete->volume, c.jingle);
        EXPECT_FLOAT_EQ(s.fail->volume, c.jingle);
        EXPECT_FLOAT_EQ(s.alarm->volume, 0.3f) << "the alarm keeps the scene's volume";
    }
    world.makeCurrent();
}

TEST_F(Registries, ASecondCopyRemovesItsOwnObjectOnWake) {
    SceneObject& first = world.createObject("First");
    auto& a = first.addComponent<AudioManagerGP>();
    auto& u = first.addComponent<UiObjectController>();
    SceneObject& second = world.createObject("Second");
    second.addComponent<AudioManagerGP>();
    SceneObject& third = world.createObject("Third");
    third.addComponent<UiObjectController>();
    // These references read false once their object is gone, whereas `second` and `third` must not
    // be used after the frame.
    ObjectRef secondRef(&second), thirdRef(&third);
    world.frame(1.0 / 60);
    EXPECT_EQ(AudioManagerGP::Instance(), &a);
    EXPECT_EQ(UiObjectController::Instance(), &u);
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(thirdRef);
    EXPECT_TRUE(first.isAlive());
}

TEST_F(Registries, AfterAReloadTheAccessorsReturnTheNewScenesRegistries) {
    addGamePlayScene();
    world.scenes().load("GamePlay");
    world.frame(1.0 / 60);
    AudioManagerGP* oldAudio = AudioManagerGP::Instance();
    UiObjectController* oldUi = UiObjectController::Instance();
    ASSERT_NE(oldAudio, nullptr);
    ASSERT_NE(oldUi, nullptr);
    Sources oldSources = sources;

    world.scenes().reloadActive();
    world.frame(1.0 / 60);
    AudioManagerGP* audio = AudioManagerGP::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->gamePlaySound.get(), sources.music);
    EXPECT_NE(sources.music, oldSources.music);
    EXPECT_TRUE(audio->isAlive());
    ASSERT_NE(UiObjectController::Instance(), nullptr);
    EXPECT_TRUE(UiObjectController::Instance()->isAlive());
}

// An inactive object does not wake, so the slot is still empty and the accessor has to search
// inactive objects too.
TEST_F(Registries, TheAccessorFindsARegistryThatHasNotWokenYet) {
    SceneObject& panel = world.createObject("Hidden UI");
    panel.setSwitchedOn(false);
    auto& u = panel.addComponent<UiObjectController>();
    EXPECT_EQ(UiObjectController::Instance(), &u);
}

TEST_F(Registries, WithNoRegistryInTheScenesTheAccessorReadsAbsent) {
    EXPECT_EQ(AudioManagerGP::Instance(), nullptr);
    EXPECT_EQ(UiObjectController::Instance(), nullptr);
}

}  // namespace
