/*
 * Builds a complete gameplay scene in memory and gives tests a base class to drive it without
 * riding any course. The base class registers the builder under a scene name; startLevel() then
 * stores the choice, loads the scene and runs a few frames so the controller can set itself up.
 * From there a test sends trigger entries by hand, advances the world's clock and reads the
 * outcome from scene objects, preferences, the log and the scripted services. The list sizes and
 * object names set by the builder are what the lookups and expectations rely on, so change them
 * together.
 */
#pragma once
// A gameplay scene of the level-controller flow, built in code with every list at its full
// size (20 levels, 11 bikes), and a test base that loads it with the scripted services and
// puts the process-wide flags back to a fresh start around every test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "course/CamChange.h"
#include "level/CutSceneScript.h"
#include "level/GameplayController.h"
#include "platform/animation/animation.h"
#include "platform/appservices/service_setup.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "services/AdsBlackImage.h"
#include "services/FirebaseInit.h"
#include "services/InAppReviewHandling.h"
#include "services/SideBannerAds.h"
#include "shared/AudioManagerGP.h"
#include "shared/SharedTables.h"

namespace levelflow {

constexpr int kLevels = 20;
constexpr int kBikes = 11;
constexpr double kStep = 1.0 / 60;

// The switch is set on the object itself at creation, which gives each test a known starting state
// to compare with.
inline sb::SceneObject& child(sb::Scene& s, sb::SceneObject& parent, const std::string& name, bool active = true) {
    sb::SceneObject& o = s.createObject(name, &parent);
    o.setSwitchedOn(active);
    return o;
}

inline sb::SceneObject& root(sb::Scene& s, const std::string& name, bool active = true) {
    sb::SceneObject& o = s.createObject(name);
    o.setSwitchedOn(active);
    return o;
}

// A finish-line template: the camera first, the fireworks with one burst, the dancers.
inline sb::SceneObject& finishLine(sb::Scene& s, const std::string& name, bool withPlayers) {
    // The template is built switched off. The order of children matters: the camera is child 0 and
    // the fireworks child 1, and tests find the burst as the first child of the fireworks.
    sb::SceneObject& f = root(s, name, false);
    child(s, f, "DanceCamera", false);
    sb::SceneObject& fire = child(s, f, "FireWork");
    child(s, fire, "Burst", false);
    // Only the even finish line gets these two, so the controller has to manage without them on
    // odd levels.
    if (withPlayers) {
        child(s, f, "Player");
        child(s, f, "Player1");
    }
    // The dancers count from 1 while bikes count from 0, so bike 5 goes with PlayerP6. There are
    // six of them for eleven bikes.
    for (int i = 1; i <= 6; ++i) child(s, f, "PlayerP" + std::to_string(i));
    return f;
}

// One bike: a chassis with a physics body, its camera rig and zones, a model as first child.
inline sb::SceneObject& bike(sb::Scene& s, int index, sb::SceneObject& rigParent) {
    // A bike starts switched off. Its cameras hang under the shared rig parent and not under the
    // bike, so the bike's own switch does not reach them. Each name carries the bike's index, so a
    // single camera can be looked up by name.
    sb::SceneObject& b = root(s, "Bike" + std::to_string(index), false);
    b.setTag("Player");
    child(s, b, "Model", false);
    b.addComponent<sb::PhysicsBody>();
    auto& zones = b.addComponent<CamChange>();
    std::string n = std::to_string(index);
    zones.camOrig = &child(s, rigParent, "CamOrig" + n);
    zones.camOrig->addComponent<sb::FollowCamera>().target = &b;
    zones.camround = &child(s, rigParent, "CamRound" + n, false);
    zones.camTop = &child(s, rigParent, "CamTop" + n, false);
    // This one starts switched on, unlike the other extra views of the rig.
    zones.camroundside = &child(s, rigParent, "CamRoundSide" + n, true);
    zones.sideimg = &child(s, rigParent, "SideImg" + n, false);
    zones.sideimg->addComponent<sb::Image>();
    zones.jumpText = &child(s, rigParent, "JumpText" + n, false);
    zones.changesprite = {sb::Sprite{"stunt/a"}, sb::Sprite{"stunt/b"}, sb::Sprite{"stunt/c"}};
    zones.onetime = &b.addComponent<sb::SoundSource>();
    zones.bottel = sb::SoundClip{"props/bottle", 0.5};
    return b;
}

// The controller is added first and its fields are filled in afterwards, so it is complete only
// when this function returns.
inline void buildGameplay(sb::Scene& s) {
    sb::SceneObject& controller = root(s, "LevelController");
    auto& gc = controller.addComponent<GameplayController>();
    gc.sound = &controller.addComponent<sb::SoundSource>();

    sb::SceneObject& ui = root(s, "Canvas");
    auto text = [&](const std::string& name) { return &child(s, ui, name).addComponent<sb::Text>(); };
    // Panels start switched off, so a test that finds one active knows that the flow opened it.
    auto panel = [&](const std::string& name) { return &child(s, ui, name, false); };

    for (int i = 0; i < 4; ++i) {
        sb::SceneObject& cut = root(s, "CutScene" + std::to_string(i + 1), false);
        sb::SceneObject& rider = child(s, cut, "IntroRider");
        auto& script = rider.addComponent<CutSceneScript>();
        script.target = &child(s, cut, "IntroEnd");
        script.target->transform().setLocalPosition({0, 0, 30});
        script.speed = 10;
        script.animPlay = &rider.addComponent<sb::KeyframeAnimation>();
        script.animPlay->setEnabled(false);
        for (int b = 0; b < kBikes; ++b) script.Dummy.push_back(&child(s, rider, "Dummy" + std::to_string(b), false));
        (i == 0 ? gc.cutScene1 : i == 1 ? gc.cutScene2 : i == 2 ? gc.cutScene3 : gc.cutScene4) = &cut;
    }
    gc.splashImg = panel("SplashImg");
    gc.startPos = &root(s, "StartPos");
    gc.startPos->transform().setPosition({0, 1, 2});
    // The loop runs over the addresses of the two fields, so the assignment at its end fills in
    // the controller itself.
    for (auto* ai : {&gc.AiBike, &gc.AiBike2}) {
        sb::SceneObject& rider = root(s, ai == &gc.AiBike ? "AiBike" : "AiBike2");
        auto& path = rider.addComponent<sb::PathFollower>();
        path.points = {{0, 0, 0}, {0, 0, 100}};
        *ai = &rider;
    }
    gc.controls = panel("Controls");
    // The panel helper leaves everything off, but the riding controls start visible.
    gc.controls->setSwitchedOn(true);
    gc.target = &root(s, "StartTarget");
    gc.target->transform().setPosition({0, 1, 5});
    gc.target->transform().setAnglesDegrees({10, 0, 0});

    sb::SceneObject& rigs = root(s, "CameraRigs");
    for (int b = 0; b < kBikes; ++b) {
        // The position in this list is the vehicle number that startLevel() stores, so bikes must
        // be added in index order.
        gc.cars.push_back(&bike(s, b, rigs));
        gc.dummyBikes.push_back(&root(s, "DummyBike" + std::to_string(b)));
    }
    for (int i = 0; i < 4; ++i) gc.StartController.push_back(&root(s, "StartView" + std::to_string(i), i == 3));
    // This needs the cars from the loop above; with an empty list there would be no first bike to
    // follow.
    gc.StartController[3]->addComponent<sb::FollowCamera>().target = gc.cars[0].get();

    for (int l = 0; l < kLevels; ++l) {
        // Names count from 1 and indexes from 0, so index 19 is Level20. The courses start
        // switched off.
        sb::SceneObject& course = root(s, "Level" + std::to_string(l + 1), false);
        child(s, course, "Track");
        child(s, course, "EndPoint").transform().setLocalPosition({0, 0, 200});
        gc.levels.push_back(&course);
        gc.WaypointLevels.push_back(&root(s, "Waypoints" + std::to_string(l + 1), false));
        // Each level has amounts of its own, so paying by the wrong index shows up in the balance:
        // level 0 gives 100 + 50 = 150 and level 2 gives 102 + 52 = 154.
        gc.levelrewards.push_back(100 + l);
        gc.timerewards.push_back(50 + l);
    }
    gc.finishPoint = &finishLine(s, "FinishEven", true);
    gc.finishPoint1 = &finishLine(s, "FinishOdd", false);
    gc.showerParticl = panel("ShowerParticle");
    gc.coinsTxt = text("CoinsTxt");
    gc.pausePnl = panel("PausePanel");
    gc.startController = panel("StartController");
    gc.GamewinPanel = panel("WinPanel");
    gc.gameCompletePanel = panel("GameCompletePanel");
    gc.GameLoosePanel = panel("LosePanel");
    gc.levelrwrd = text("LevelReward");
    gc.netrwrd = text("NetReward");
    gc.Txtthreex = text("ThreeX");
    gc.levelrwrdF = text("LevelRewardF");
    gc.netrwrdF = text("NetRewardF");
    gc.reward2xBtn = &child(s, ui, "Reward2xButton").addComponent<sb::Button>();
    gc.startsounds = {sb::SoundClip{"count/3", 1}, sb::SoundClip{"count/2", 1}, sb::SoundClip{"count/1", 1}};
    // The digits are stored in countdown order, Digit3 first and Digit1 last, to match the order
    // of the start sounds.
    for (int i = 0; i < 3; ++i) gc.startDigit.push_back(panel("Digit" + std::to_string(3 - i)));
    gc.chancePanel = panel("ChancePanel");
    gc.dustPartcle = panel("Dust");
    gc.checkpointTxt = panel("CheckpointTxt");
    gc.rateus = panel("RateUs");
    gc.blrImg = panel("Blur");
    for (int i = 0; i < 6; ++i) gc.stickers.push_back(sb::Sprite{"sticker/" + std::to_string(i)});
    sb::SceneObject& spots = root(s, "StickerSpots");
    for (int i = 0; i < 6; ++i) gc.baseSticker.push_back(&child(s, spots, "Spot" + std::to_string(i)).addComponent<sb::SpriteDrawable>());
    gc.checkPointSnd = sb::SoundClip{"checkpoint", 1};
    gc.anotherchance = text("AnotherChance");
    gc.levelcount = text("LevelCount");
    // The text is created after the bikes, so their zones can be given it only now. All bikes
    // share the same one.
    for (int b = 0; b < kBikes; ++b) gc.cars[b]->findComponent<CamChange>()->anotherchance = gc.anotherchance;

    // The overlay, the side banners and the review handler sit on one object, so a test can take
    // them all away by destroying "Ads".
    sb::SceneObject& ads = root(s, "Ads");
    ads.addComponent<AdsBlackImage>().blackimg = &child(s, ads, "BlackImage", false);
    ads.addComponent<SideBannerAds>();
    ads.addComponent<InAppReviewHandling>();
    sb::SceneObject& sounds = root(s, "Sounds");
    auto& registry = sounds.addComponent<AudioManagerGP>();
    // The returned pointer refers to a component owned by the scene and is valid only as long as
    // the scene keeps it.
    auto source = [&](const std::string& name, bool loop) {
        auto& a = child(s, sounds, name).addComponent<sb::SoundSource>();
        a.clip = sb::SoundClip{"sounds/" + name, 3};
        a.loop = loop;
        return &a;
    };
    registry.levelComplete = source("LevelComplete", false);
    registry.levelFail = source("LevelFail", false);
    registry.clickSound = source("Click", false);
    registry.checkPointSound = source("CheckPoint", false);
    // The ride music and the alarm loop, so once started they go on until something stops them;
    // the tests depend on this when they check for silence.
    registry.gamePlaySound = source("RideMusic", true);
    registry.alertAlarm = source("Alarm", true);

    sb::SceneObject& marker = root(s, "StartCube");
    marker.setTag("startCube");
}

// Base for tests that drive the flow by hand. Trigger entries are sent directly, so no course has
// to be ridden and no collision has to happen.
class LevelFlowTest : public ::testing::Test {
protected:
    LevelFlowTest() : services(sb::installScriptedServices(world)) {
        world.makeCurrent();
        std::string problem;
        world.provide(std::make_shared<game::SharedTables>(
            game::readSharedTables(std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "content/tables.json", problem)));
        // A constructor cannot use the ASSERT macros, which return from the function, so a problem
        // with the tables is recorded as a failure and construction goes on.
        if (!problem.empty()) ADD_FAILURE() << problem;
        world.scenes().add("GamePlay", buildGameplay);
    }

    // Stores the choice and loads the gameplay scene; after this the set-up has run and the
    // intro rider it showed has started.
    void startLevel(int level, int vehicle) {
        // A negative number leaves the preference unset, which lets a test see what the flow does
        // without a stored choice.
        if (level >= 0) world.prefs().setInt("SelectedLevel", level);
        if (vehicle >= 0) world.prefs().setInt("SelectedVehicle", vehicle);
        world.scenes().load("GamePlay");
        world.frames(3, kStep);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_NE(gc(), nullptr);
    }

    // The pointer is fetched anew on each call and is null once the level is unloaded, so do not
    // keep it across a scene change.
    GameplayController* gc() const { return GameplayController::instance().get(); }
    // Any live object of the loaded scenes by name, active or not (the test fails without it).
    sb::SceneObject& obj(const std::string& name) const {
        // The first match wins, so names looked up this way should be unique. A missing name
        // throws, which keeps a misspelt name from passing as an inactive object.
        for (sb::SceneObject* o : world.allObjects())
            if (o->name() == name) return *o;
        throw std::runtime_error("the scene has no object " + name);
    }
    bool active(const std::string& name) const { return obj(name).switchedOn(); }
    // The index is not checked and must be from 0 to 10.
    sb::SceneObject& bikeObject(int v) const { return *gc()->cars[v]; }
    CamChange& zones(int v) const { return *bikeObject(v).findComponent<CamChange>(); }
    // cut counts from 1 to 4, as the cut-scene names do.
    sb::SceneObject& introRider(int cut) const { return *obj("CutScene" + std::to_string(cut)).findChild("IntroRider"); }

    // The intro rider of the active cut-scene reaches the start marker.
    void reachStartMarker(int cut) { sb::physics::sendTriggerEntry(obj("StartCube"), introRider(cut)); }
    // The bike enters a zone volume of the given tag.
    sb::SceneObject& zone(const std::string& tag, const std::string& name = "") {
        // The zone has no shape or size; it takes effect only when passed to enter(). Give it a
        // name of its own if two zones share a tag and obj() has to tell them apart.
        sb::SceneObject& z = world.createObject(name.empty() ? "Zone-" + tag : name);
        z.setTag(tag);
        return z;
    }
    // The bike comes first here, whereas reachStartMarker() passes the marker first and the rider
    // second.
    void enter(sb::SceneObject& volume, int v) { sb::physics::sendTriggerEntry(bikeObject(v), volume); }

    // The world has to be declared before the services, because members are built in this order
    // and the services are installed into it. They are destroyed in reverse, so the world goes
    // last.
    sb::World world;
    sb::ScriptedServices services;
    sb::CapturedLog log;
};

}  // namespace levelflow
