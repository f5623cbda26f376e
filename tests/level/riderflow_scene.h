/*
 * Gives a test a running gameplay world in one object. The constructor writes the preferences,
 * registers the scenes, loads "GamePlay" and runs the first frames, so a test starts with
 * everything awake. build() creates the objects, wires them into the components and keeps the same
 * pointers in public members, through which tests look and act. From there volume() and enter()
 * raise events and run() lets time pass. The options have to be given at construction, since
 * loading starts there.
 */
#pragma once
// A gameplay scene of the rider-trigger flow, built in code: the panel and sound registries,
// the result-panel controller with 20 courses and two bikes, the rider handler on bike 0
// (with its sound object, the start and respawn markers), the in-race buttons, and the
// scripted services. "GamePlay" can be loaded again; the pointers follow the new scene.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "course/GameButtonController.h"
#include "level/LevelControlling.h"
#include "level/PlayerHandler.h"
#include "platform/appservices/service_setup.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "services/FirebaseInit.h"
#include "shared/AudioManagerGP.h"
#include "shared/UiObjectController.h"

namespace riderflow {

// run() rounds up to whole frames of this length, so 0.65 s is 39 frames. The 1e-9 it subtracts
// keeps a quotient that lands a hair above a whole number from costing one frame more.
constexpr double kStep = 1.0 / 60;

// Notes the time scale at the moment its object is hidden (the riding controls go when a
// result panel opens, after the panel has frozen the world).
class TimeScaleAtHide : public sb::Behaviour {
    SB_COMPONENT(TimeScaleAtHide)
public:
    // One entry for each time the object was hidden, oldest first.
    std::vector<double> seen;
    // Read inside the callback, because the scale may have changed again by the time a test looks.
    void onDisable() override { seen.push_back(world().timeScale()); }
    static void describe(sb::Describe<TimeScaleAtHide>&) {}
};

// Level and vehicle count from zero and must fit what build() makes: 0 to 19 for the courses, 0
// and 1 for the bikes.
struct SceneOptions {
    int level = 0;
    // Only bike 0 carries the rider handler, and `bike`, `body` and `rider` point to it whichever
    // vehicle is selected here.
    int vehicle = 0;
    int unlocked = 1;
    bool physics = false;  // a real simulation (no gravity), for entries raised by moving the bike
    // The objective panel is up when the scene starts, as in the real scenes (the world then
    // stands still until its OK); off, the scene starts as after that OK.
    bool objectiveUp = false;
};

class RiderFlowScene {
public:
    explicit RiderFlowScene(SceneOptions o = {}) : options(o), services(sb::installScriptedServices(world)) {
        world.makeCurrent();
        // Written before the load, so that components reading them as they wake find the chosen
        // values.
        world.prefs().setInt("SelectedLevel", o.level);
        world.prefs().setInt("SelectedVehicle", o.vehicle);
        world.prefs().setInt("UnlockedLevel", o.unlocked);
        // Installed before the load, so the scene's bodies and shapes come into a world that
        // already simulates. Without gravity a bike placed by hand stays where it was put.
        if (o.physics) sb::PhysicsSimulation::install(world).setGravity(sb::Vec3(0));
        // Empty scenes, so that a load by these names finds something. They do not touch the
        // members below, which only a load of "GamePlay" sets again.
        world.scenes().add("Splash", [](sb::Scene&) {});
        world.scenes().add("MainMenu", [](sb::Scene&) {});
        // The builder keeps `this`, so a RiderFlowScene must stay at its address for as long as
        // its world can load scenes.
        world.scenes().add("GamePlay", [this](sb::Scene& s) { build(s); });
        world.scenes().load("GamePlay");
        world.frames(2, kStep);  // wakes, then starts
    }

    // Runs frames for this much real time (game time too, while the time scale is 1).
    void run(double seconds) { world.frames(static_cast<int>(std::ceil(seconds / kStep - 1e-9)), kStep); }
    int coins() { return world.prefs().getInt("Coins"); }
    // The index runs from 0 to 8 and is not checked.
    std::string earning(int i) const { return earnings[static_cast<std::size_t>(i)]->text; }
    // The rider enters a volume with this tag (as the physics would report it).
    void enter(sb::SceneObject& volume) { sb::physics::sendTriggerEntry(*bike, volume); }
    // The volume has no shape. A test that wants the simulation to raise the entry has to add a
    // trigger BoxShape itself, as the checkpoint test does.
    sb::SceneObject& volume(const std::string& tag, sb::Vec3 at = sb::Vec3(0)) {
        sb::SceneObject& v = world.createObject(tag + " volume");
        v.setTag(tag);
        v.transform().setPosition(at);
        return v;
    }

    // The order of these members matters: build() reads the options, the services are installed
    // into the world, and the log is there before the constructor's body loads the scene.
    SceneOptions options;
    sb::World world;
    sb::ScriptedServices services;
    sb::CapturedLog log;

    // These pointers own nothing. build() sets them on every "GamePlay" load, so a copy a test
    // took before a reload still refers to the earlier scene.
    UiObjectController* ui = nullptr;
    AudioManagerGP* audio = nullptr;
    LevelControlling* lc = nullptr;
    PlayerHandler* rider = nullptr;
    GameButtonController* buttons = nullptr;
    std::vector<sb::SceneObject*> levels, finishPoses, bikes;
    sb::SceneObject *finish = nullptr, *bike = nullptr, *bikeSound = nullptr;
    sb::SceneObject *startPos = nullptr, *resetPos = nullptr, *confetti = nullptr;
    sb::PhysicsBody* body = nullptr;
    sb::Image* checkPointImg = nullptr;
    sb::Text* levelTxt = nullptr;
    sb::SceneObject *controls = nullptr, *pausePanel = nullptr, *completePanel = nullptr, *failPanel = nullptr, *timeUpPanel = nullptr,
                    *ratePanel = nullptr, *objectivePanel = nullptr;
    sb::Image *soundOffImg = nullptr, *musicOffImg = nullptr, *star1 = nullptr, *star2 = nullptr, *star3 = nullptr;
    std::vector<sb::Text*> earnings;
    TimeScaleAtHide* controlsHidden = nullptr;
    sb::SoundSource *completeJingle = nullptr, *failJingle = nullptr, *click = nullptr, *checkPointSound = nullptr, *music = nullptr,
                    *alarm = nullptr;

private:
    void build(sb::Scene& s) {
        // Emptied first, or a second load would append its objects behind those of the earlier
        // scene and index 0 would still mean the old one. The single pointers are simply
        // overwritten.
        levels.clear();
        finishPoses.clear();
        bikes.clear();
        earnings.clear();

        sb::SceneObject& uiObj = s.createObject("UI");
        ui = &uiObj.addComponent<UiObjectController>();
        auto panel = [&](const char* name, bool on) {
            sb::SceneObject& p = s.createObject(name, &uiObj);
            p.setSwitchedOn(on);
            return &p;
        };
        controls = panel("Controls", true);
        controlsHidden = &controls->addComponent<TimeScaleAtHide>();
        pausePanel = panel("Pause", false);
        completePanel = panel("Complete", false);
        failPanel = panel("Fail", false);
        timeUpPanel = panel("TimeUp", false);
        ratePanel = panel("RateUs", false);
        objectivePanel = panel("Objective", options.objectiveUp);
        auto image = [&](const char* name, bool enabled) {
            auto& i = s.createObject(name, &uiObj).addComponent<sb::Image>();
            // Turns off the component alone; its object stays switched on. Tests of the stars read
            // object().switchedOn(), which is the other of the two flags.
            i.setEnabled(enabled);
            return &i;
        };
        soundOffImg = image("SoundOff", false);
        musicOffImg = image("MusicOff", false);
        star3 = image("Star3", true);
        star2 = image("Star2", true);
        star1 = image("Star1", true);
        ui->gamePlayControlsPanel = controls;
        ui->levelPausePanel = pausePanel;
        ui->levelCompletePanel = completePanel;
        ui->levelFailPanel = failPanel;
        ui->timeUpPanel = timeUpPanel;
        ui->rateUsPanel = ratePanel;
        ui->objectivePanel = objectivePanel;
        ui->soundOffImg = soundOffImg;
        ui->musicOffImg = musicOffImg;
        ui->yellowStar3 = star3;
        ui->yellowStar2 = star2;
        ui->yellowStar1 = star1;
        for (int i = 0; i < 9; ++i) {
            auto& t = s.createObject("Earning" + std::to_string(i), &uiObj).addComponent<sb::Text>();
            // A dash marks a text that nothing has written yet; after a finish, text 0 reads
            // "500".
            t.text = "-";
            earnings.push_back(&t);
            ui->earningTxt.push_back(&t);
        }

        sb::SceneObject& audioObj = s.createObject("Audio");
        audio = &audioObj.addComponent<AudioManagerGP>();
        auto source = [&](const char* name) {
            auto& a = s.createObject(name, &audioObj).addComponent<sb::SoundSource>();
            a.clip = sb::SoundClip{name, 0};
            return &a;
        };
        audio->levelComplete = completeJingle = source("complete");
        audio->levelFail = failJingle = source("fail");
        audio->clickSound = click = source("click");
        audio->checkPointSound = checkPointSound = source("checkpoint");
        audio->gamePlaySound = music = source("music");
        audio->alertAlarm = alarm = source("alarm");
        // Set here, before the first frame wakes the source, or it would come too late to start
        // the music.
        music->playOnWake = true;

        // build() does not hand the start and reset markers to the rider handler, yet the tests
        // expect it to have them, so their tags must keep this spelling.
        startPos = &s.createObject("Start");
        startPos->setTag("startPos");
        startPos->transform().setPosition({0, 1, 5});
        // A tilt of its own lets pose comparisons notice a rotation that was not copied.
        startPos->transform().setAnglesDegrees({10, 0, 0});
        resetPos = &s.createObject("Reset");
        resetPos->setTag("resetPos");
        confetti = &s.createObject("Confetti");
        confetti->setSwitchedOn(false);
        sb::SceneObject& imgObj = s.createObject("CheckPointImg");
        checkPointImg = &imgObj.addComponent<sb::Image>();
        imgObj.setSwitchedOn(false);

        for (int i = 0; i < 20; ++i) {
            sb::SceneObject& l = s.createObject("Level" + std::to_string(i));
            l.setSwitchedOn(false);
            levels.push_back(&l);
            sb::SceneObject& f = s.createObject("FinishPose" + std::to_string(i));
            // Each pose is unique, so a wrong index shows: pose 7 is at (0, 7, 107), pitched 7
            // degrees.
            f.transform().setPosition({0, float(i), 100.0f + float(i)});
            f.transform().setAnglesDegrees({float(i), 0, 0});
            finishPoses.push_back(&f);
        }
        finish = &s.createObject("Finish");
        for (int i = 0; i < 2; ++i) {
            sb::SceneObject& b = s.createObject("Bike" + std::to_string(i));
            b.setSwitchedOn(false);
            b.setTag("Player");
            auto& bodyOf = b.addComponent<sb::PhysicsBody>();
            // Only needed when entries come from the simulation; enter() works without a shape.
            if (options.physics) b.addComponent<sb::BoxShape>().size = sb::Vec3(1);
            bikes.push_back(&b);
            if (i == 0) {
                body = &bodyOf;
                bike = &b;
                rider = &b.addComponent<PlayerHandler>();
                rider->confettiParticles = confetti;
                rider->checkPointImg = checkPointImg;
                // Not assigned to the handler either. The tests expect vehicelAudioOff to be this
                // child of the bike, so both its name and its parent matter.
                bikeSound = &s.createObject("All Audio Sources", &b);
            }
        }

        sb::SceneObject& lcObj = s.createObject("LevelControlling");
        lc = &lcObj.addComponent<LevelControlling>();
        // Courses and finish poses go in by the same index, so entry 7 of one list belongs to
        // entry 7 of the other.
        for (auto* l : levels) lc->levelsContainer.push_back(l);
        for (auto* f : finishPoses) lc->finishPointsPos.push_back(f);
        for (auto* b : bikes) lc->playerContainer.push_back(b);
        lc->finishPointPosition = finish;
        levelTxt = &s.createObject("LevelText").addComponent<sb::Text>();
        lc->levelTxt = levelTxt;

        buttons = &s.createObject("Buttons").addComponent<GameButtonController>();
    }
};

}  // namespace riderflow
