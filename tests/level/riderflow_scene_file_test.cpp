// The rider-trigger behaviours as a scene file names them: every field and binding below must
// read, and the scene must play.
#include <gtest/gtest.h>

#include "course/GameButtonController.h"
#include "course/TimeUPHandler.h"
#include "level/LevelControlling.h"
#include "level/PlayerHandler.h"
#include "platform/core/engine.h"
#include "platform/core/scene_file.h"
#include "platform/ui/ui.h"
#include "riderflow_scene.h"
#include "shared/AudioManagerGP.h"
#include "shared/UiObjectController.h"

using namespace sb;

namespace {

// A value "@id" refers to an object and "@id:Type" to a component on it; the plain form also fills
// component fields, as "clickSound": "@click" does. Ids have to match exactly, since a problem
// found while reading fails the test. Four sound fields share the one "sounds" source, which is
// enough because the test never tells them apart. The course, the bike and most panels are written
// inactive, while the objective panel is left on so that the scene begins halted.
constexpr const char* kScene = R"({
  "scene": "GamePlay",
  "objects": [
    {"id": "ui", "name": "UI", "components": [{"type": "UiObjectController", "fields": {
      "gamePlayControlsPanel": "@controls", "levelPausePanel": "@pause", "levelCompletePanel": "@complete",
      "levelFailPanel": "@fail", "timeUpPanel": "@timeup", "rateUsPanel": "@rate", "objectivePanel": "@objective",
      "objectiveTxt": "@objective:Text", "soundOffImg": "@soundoff", "musicOffImg": "@musicoff",
      "yellowStar3": "@star3", "yellowStar2": "@star2", "yellowStar1": "@star1",
      "earningTxt": ["@e0", "@e1", "@e2", "@e3", "@e4", "@e5", "@e6", "@e7", "@e8"]}}]},
    {"id": "controls", "parent": "ui", "components": [{"type": "Button", "fields": {
      "onPress": [{"target": "@buttons:GameButtonController", "op": "PauseBtnPressed"}]}}]},
    {"id": "pause", "parent": "ui", "active": false},
    {"id": "complete", "parent": "ui", "active": false},
    {"id": "fail", "parent": "ui", "active": false},
    {"id": "timeup", "parent": "ui", "active": false},
    {"id": "rate", "parent": "ui", "active": false},
    {"id": "objective", "parent": "ui", "components": [{"type": "Text", "fields": {"text": "Reach the finish"}}]},
    {"id": "soundoff", "parent": "ui", "components": [{"type": "Image", "enabled": false}]},
    {"id": "musicoff", "parent": "ui", "components": [{"type": "Image", "enabled": false}]},
    {"id": "star3", "parent": "ui", "components": [{"type": "Image"}]},
    {"id": "star2", "parent": "ui", "components": [{"type": "Image"}]},
    {"id": "star1", "parent": "ui", "components": [{"type": "Image"}]},
    {"id": "e0", "parent": "ui", "components": [{"type": "Text"}]},
    {"id": "e1", "parent": "ui", "components": [{"type": "Text"}]},
    {"id": "e2", "parent": "ui", "components": [{"type": "Text"}]},
    {"id": "e3", "parent": "ui", "components": [{"type": "Text"}]},
    {"id": "e4", "parent": "ui", "components": [{"type": "Text"}]},
    {"id": "e5", "parent": "ui", "components": [{"type": "Text"}]},
    {"id": "e6", "parent": "ui", "components": [{"type": "Text"}]},
    {"id": "e7", "parent": "ui", "components": [{"type": "Text"}]},
    {"id": "e8", "parent": "ui", "components": [{"type": "Text"}]},
    {"id": "clock", "parent": "ui", "components": [{"type": "Text"},
      {"type": "TimeUPHandler", "fields": {"mins": 1, "secs": 5, "timetext": "@clock"}}]},

    {"id": "audio", "name": "Audio", "components": [{"type": "AudioManagerGP", "fields": {
      "levelComplete": "@sounds:SoundSource", "levelFail": "@sounds:SoundSource", "clickSound": "@click",
      "checkPointSound": "@sounds:SoundSource", "gamePlaySound": "@music", "alertAlarm": "@sounds:SoundSource"}}]},
    {"id": "sounds", "parent": "audio", "components": [{"type": "SoundSource", "fields": {"clip": "jingle"}}]},
    {"id": "click", "parent": "audio", "components": [{"type": "SoundSource", "fields": {"clip": "click"}}]},
    {"id": "music", "parent": "audio", "components": [{"type": "SoundSource", "fields": {"clip": "music", "playOnWake": true}}]},

    {"id": "start", "tag": "startPos", "position": [0, 1, 4]},
    {"id": "reset", "tag": "resetPos"},
    {"id": "course0", "active": false},
    {"id": "finishpose0", "position": [0, 0, 200]},
    {"id": "finish", "tag": "finish"},
    {"id": "bike", "tag": "Player", "active": false, "position": [0, 0, 50], "components": [
      {"type": "PhysicsBody"},
      {"type": "PlayerHandler", "fields": {"confettiParticles": "@confetti", "checkPointImg": "@cpimg"}}]},
    {"id": "bikesounds", "name": "All Audio Sources", "parent": "bike"},
    {"id": "confetti", "active": false},
    {"id": "cpimg", "active": false, "components": [{"type": "Image"}]},
    {"id": "levels", "components": [{"type": "LevelControlling", "fields": {
      "levelsContainer": ["@course0"], "finishPointsPos": ["@finishpose0"], "finishPointPosition": "@finish",
      "playerContainer": ["@bike"], "levelTxt": "@leveltxt:Text"}}]},
    {"id": "leveltxt", "components": [{"type": "Text"}]},
    {"id": "buttons", "components": [{"type": "GameButtonController"}]}
  ]
})";

TEST(RiderFlowSceneFile, LoadsAndPlays) {
    World world;
    world.makeCurrent();
    world.prefs().setInt("SelectedLevel", 0);
    // Captures nothing, so each load reads the text afresh and gets objects of its own.
    world.scenes().add("GamePlay", [](Scene& scene) {
        SceneFileContents contents = readSceneText(kScene, "GamePlay.json");
        // Adds a failure for each problem and carries on, so a single run lists all of them.
        for (auto& p : contents.problems) ADD_FAILURE() << p.text();
        // The objects move into the scene, and `contents` no longer holds them afterwards.
        scene.adopt(std::move(contents.objects));
    });
    // Created before the load, so it also catches what components log while they wake and start.
    CapturedLog log;
    world.scenes().load("GamePlay");
    world.frames(2);
    // Any line logged so far fails the test, whatever its level. Lines logged further down are not
    // checked.
    for (auto& l : log.lines()) ADD_FAILURE() << l.text;

    SceneObject* bike = world.findTagged("Player");
    ASSERT_NE(bike, nullptr);
    // The file gives the finish no position, so z = 200 must come from "finishpose0". Objects
    // without a "name" are looked up by their id here.
    EXPECT_EQ(world.find("finish")->transform().position(), Vec3(0, 0, 200));
    // The text is empty in the file; selected level 0 is shown counting from one.
    EXPECT_EQ(world.find("leveltxt")->findComponent<Text>()->text, "Level 1");
    // The objective panel is up: the world and the countdown stand still until its OK.
    EXPECT_DOUBLE_EQ(world.timeScale(), 0);
    // The fields in the file say 1 minute and 5 seconds, so a clock that used them would not show
    // 03 : 15.
    EXPECT_EQ(world.find("clock")->findComponent<Text>()->text, "03 : 15") << "level 0 takes its limit from the table";
    // Called directly, because the file binds no button to it.
    world.find("buttons")->findComponent<GameButtonController>()->OKBtnOPPressed();
    // A single frame is enough to take the display from 195 s to 194 s, which shows that the
    // countdown runs again.
    world.frames(1);
    EXPECT_EQ(world.find("clock")->findComponent<Text>()->text, "03 : 14");
    // The file sets no volumes, so 1 for the click and 0.5 for the music were applied while the
    // scene ran.
    EXPECT_FLOAT_EQ(world.find("click")->findComponent<SoundSource>()->volume, 1);
    EXPECT_FLOAT_EQ(world.find("music")->findComponent<SoundSource>()->volume, 0.5f);

    PlayerHandler* rider = bike->findComponent<PlayerHandler>();
    // Not among the handler's fields in the file: it has to have found the bike's child by itself.
    // An assertion, because the next line goes through the reference.
    ASSERT_TRUE(rider->vehicelAudioOff);
    EXPECT_EQ(rider->vehicelAudioOff->name(), "All Audio Sources");
    // Sent by hand, since the bike stands at z = 50, the finish at z = 200, and neither has a
    // shape.
    physics::sendTriggerEntry(*bike, *world.find("finish"));
    // Well short of the 1.6 s after which the result panel takes over, so the riding controls are
    // still there to be pressed below.
    world.advance(0.5);
    EXPECT_FALSE(rider->vehicelAudioOff->switchedOn());

    // Goes through the binding in the file, so it proves that the target and the operation name
    // "PauseBtnPressed" were both resolved.
    ASSERT_TRUE(world.find("controls")->findComponent<Button>()->press());
    // The clock ran after the OK, so this standstill comes from the pause and is not left over
    // from the objective panel.
    EXPECT_DOUBLE_EQ(world.timeScale(), 0);
    EXPECT_TRUE(world.find("pause")->switchedOn());
}

}  // namespace
