/*
 * Assembles scenes from small builder functions and gives tests the means to find objects by name,
 * press their buttons and run frames. Object names tie it together: the menu's controller is wired
 * by looking up panels that earlier builders made, and tests reach the same objects through the
 * same names. FrontEndTest registers the builders with its world, and a load runs them. One scene
 * can be put behind a gate, whose preparation waits on another thread until the test lets it go
 * on; that gate has to be opened before the world is torn down.
 */
#pragma once
// Small front-end scenes built in code, the way the real scenes wire them: a splash, a main
// menu with every panel, and a stand-in gameplay scene; the scripted services; and a scene
// whose held-back preparation a test advances step by step.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "frontend/AudioManagerMM.h"
#include "frontend/LevelSelectionHandler.h"
#include "frontend/MainMenuHandler.h"
#include "frontend/PrivacyAgePolicy.h"
#include "frontend/SceneLoader.h"
#include "frontend/SettingPanelNew.h"
#include "frontend/SplashLoader.h"
#include "frontend/VehicleSelectionHandler.h"
#include "platform/appservices/service_setup.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "services/AdShowInterstitial.h"
#include "services/AdsBlackImage.h"
#include "services/FirebaseInit.h"
#include "services/SideBannerAds.h"
#include "shared/VehiclePowers.h"

namespace fetest {

constexpr double kStep = 1.0 / 60;
// Two groups of ten in the level list.
constexpr int kLevels = 20;
// Indexed by bike, with one price for each of the kBikes bikes; the first costs nothing.
inline const int kBikePrices[] = {0, 500, 1000, 2000};
constexpr int kBikes = 4;

// Any live object of the loaded scenes by name, shown or hidden.
inline sb::SceneObject* named(sb::World& world, std::string_view name) {
    // Where several objects share a name, the first one listed is returned.
    for (sb::SceneObject* o : world.allObjects())
        if (o->name() == name) return o;
    return nullptr;
}

// Throws instead of returning null, so that a wrong name ends the test with that name in the
// message.
inline sb::SceneObject& must(sb::World& world, std::string_view name) {
    sb::SceneObject* o = named(world, name);
    if (!o) throw std::runtime_error("no object named " + std::string(name));
    return *o;
}

inline bool shown(sb::World& world, std::string_view name) { return must(world, name).switchedOn(); }

// The switch is set before the caller can add a component, so whatever is added to a hidden child
// starts out on an inactive object.
inline sb::SceneObject& child(sb::Scene& s, sb::SceneObject& parent, std::string name, bool active = true) {
    sb::SceneObject& o = s.createObject(std::move(name), &parent);
    o.setSwitchedOn(active);
    return o;
}

// The operation is named by a string, so the compiler does not catch a misspelt one. The target
// has to be a component.
template <class T>
sb::ButtonBinding bind(T& target, std::string op, sb::OpArgument arg = {}) {
    return sb::ButtonBinding{sb::Ref<sb::Component>(&target), std::move(op), std::move(arg)};
}

// The binding is appended to the press list, so a caller can add a second action to the same
// button later, as the menu does with PlayButton.
inline sb::Button& button(sb::SceneObject& o, sb::ButtonBinding binding, bool interactable = true) {
    auto& b = o.addComponent<sb::Button>();
    b.interactable = interactable;
    b.onPress.push_back(std::move(binding));
    return b;
}

inline sb::Button& buttonOf(sb::World& world, std::string_view name) {
    auto* b = must(world, name).findComponent<sb::Button>();
    if (!b) throw std::runtime_error("no button on " + std::string(name));
    return *b;
}

// Presses a button the way the player does: only a shown, interactable button responds.
inline bool press(sb::World& world, std::string_view name) { return buttonOf(world, name).press(); }

// The object has to carry a Text; only its existence is checked here.
inline std::string textOf(sb::World& world, std::string_view name) { return must(world, name).findComponent<sb::Text>()->text; }

// The menu's sound registry with its four sources.
inline AudioManagerMM& buildSoundRegistry(sb::Scene& s, std::string name = "MenuAudio") {
    sb::SceneObject& root = s.createObject(std::move(name));
    auto& registry = root.addComponent<AudioManagerMM>();
    // Makes a child of the registry's object for each source, named like its clip, so a test can
    // find a source by name.
    auto source = [&](const char* n) {
        auto& a = child(s, root, n).addComponent<sb::SoundSource>();
        a.clip = sb::SoundClip{n, 0};  // no length: plays until stopped, so a test sees it was started
        return sb::Ref<sb::SoundSource>(&a);
    };
    registry.btnClickSound = source("ClickSound");
    registry.wooshSound = source("WooshSound");
    registry.unlockBikeSound = source("UnlockSound");
    registry.mmSound = source("MenuMusic");
    // The music alone loops and starts by itself; the other three wait to be played.
    registry.mmSound->loop = true;
    registry.mmSound->playOnWake = true;
    return registry;
}

// The ad behaviours the menu's code reaches through their statics.
inline void buildAdControllers(sb::Scene& s) {
    // All three behaviours share one active object, while the panels they show begin hidden.
    sb::SceneObject& ads = s.createObject("AdControllers");
    auto& overlay = ads.addComponent<AdsBlackImage>();
    overlay.blackimg = &child(s, ads, "BlackImage", false);
    auto& notices = ads.addComponent<AdShowInterstitial>();
    notices.adShowPanel = &child(s, ads, "AdNotice", false);
    notices.adShowPanelopen = &child(s, ads, "AppOpenNotice", false);
    ads.addComponent<SideBannerAds>();
}

// The loader sits on the screen object itself, which is how the level list later gets the screen
// from the loader. Screen and tap button start hidden and the bar starts empty, so any of these
// changing is the loader's doing.
inline SceneLoader& buildLoadingScreen(sb::Scene& s, sb::SceneObject& canvas) {
    sb::SceneObject& screen = child(s, canvas, "LoadingScreen", false);
    auto& loader = screen.addComponent<SceneLoader>();
    auto& bar = child(s, screen, "LoadingBar").addComponent<sb::Image>();
    bar.fill = sb::ImageFill::Horizontal;
    bar.fillAmount = 0;
    loader.fillImageBar1 = &bar;
    loader.loadingCircle = &child(s, screen, "LoadingCircle");
    sb::SceneObject& tap = child(s, screen, "LoadingTapButton", false);
    button(tap, bind(loader, "TabToContinue"));
    loader.tapToContinueBtn = &tap;
    return loader;
}

// Needs the loader built first, because the list keeps both it and its screen.
inline void buildLevelList(sb::Scene& s, sb::SceneObject& canvas, SceneLoader& loader) {
    sb::SceneObject& panel = child(s, canvas, "LevelSelectionPanel", false);
    auto& list = panel.addComponent<LevelSelectionHandler>();
    sb::SceneObject& group1 = child(s, panel, "LevelsGroup1");
    sb::SceneObject& group2 = child(s, panel, "LevelsGroup2", false);
    for (int i = 0; i < kLevels; ++i) {
        // Names count from 1 and indices from 0: index 9 is Level10 in the first group, index 10
        // is Level11 in the second.
        sb::SceneObject& btn = child(s, i < 10 ? group1 : group2, "Level" + std::to_string(i + 1));
        // Not interactable as built, so a level responds only after the list has unlocked it.
        button(btn, bind(list, "SelectLevel", i), false);
        sb::SceneObject& lock = child(s, btn, "Lock" + std::to_string(i + 1));
        // Tapping a lock offers the level for one ride after a rewarded video.
        button(lock, bind(list, "SelectLevelWithWatchVideo", i));
        // Buttons and locks are filled side by side, so one index gives a level's button and its
        // lock.
        list.levelsArrayBtn.push_back(&btn);
        list.levelsLockImages.push_back(&lock);
    }
    list.levelsGroup1 = &group1;
    list.levelsGroup2 = &group2;
    sb::SceneObject& left = child(s, panel, "LeftArrow");
    // The first group is the one shown, so only the right arrow responds at the start.
    button(left, bind(list, "Group1Levels"), false);
    sb::SceneObject& right = child(s, panel, "RightArrow");
    button(right, bind(list, "Group2Levels"), true);
    list.leftbtn = &left;
    list.rightbtn = &right;
    sb::SceneObject& dialog = child(s, panel, "LevelLockedDialog", false);
    button(child(s, dialog, "LevelLockedOK"), bind(list, "LevelLockedDialogOKBtn"));
    list.levelLockedDialog = &dialog;
    list.loadingScreen = &loader.object();
    list.loadingScene = &loader;
}

inline void buildGarage(sb::Scene& s, sb::SceneObject& canvas) {
    sb::SceneObject& panel = child(s, canvas, "VehicleSelectionPanel", false);
    // The bikes stand on a panel of their own, apart from the garage's controls, so the menu has
    // two panels to show and hide together.
    sb::SceneObject& stage = child(s, canvas, "VehicleSelection3DPanel", false);
    auto& garage = panel.addComponent<VehicleSelectionHandler>();
    for (int i = 0; i < kBikes; ++i) {
        sb::SceneObject& bike = child(s, stage, "Bike" + std::to_string(i), i == 0);
        auto& p = bike.addComponent<VehiclePowers>();
        // The four powers differ within a bike and from bike to bike, so a mixed-up bar or number
        // is noticed. Bike 2 has speed 0.6, accel 0.3, brake 0.45 and grip 0.15, with the numbers
        // 102, 202, 302 and 402.
        p.speed = 0.2f * float(i + 1);
        p.accel = 0.1f * float(i + 1);
        p.brake = 0.15f * float(i + 1);
        p.grip = 0.05f * float(i + 1);
        p.speedvalue = 100 + i;
        p.accelvalue = 200 + i;
        p.brakevalue = 300 + i;
        p.gripvalue = 400 + i;
        // Bikes and prices are parallel lists and have to grow together.
        garage.vehiclesArray.push_back(&bike);
        garage.vehiclesPrice.push_back(kBikePrices[i]);
    }
    sb::SceneObject& next = child(s, panel, "NextArrow");
    button(next, bind(garage, "NextVehicleBtn"));
    sb::SceneObject& prev = child(s, panel, "PrevArrow");
    button(prev, bind(garage, "PreviousVehicleBtn"));
    // Buy hidden, play shown, lock off and OWNED as the price match the first bike, which is free.
    sb::SceneObject& buy = child(s, panel, "BuyButton", false);
    button(buy, bind(garage, "BuySingleVehicleBtn"));
    sb::SceneObject& play = child(s, panel, "PlayButton");
    button(play, bind(garage, "SelectedVehicle"));
    garage.nextVehicleBtn = &next;
    garage.prevVehicleBtn = &prev;
    garage.buyBtn = &buy;
    garage.playBtn = &play;
    auto& lock = child(s, panel, "GarageLock").addComponent<sb::Image>();
    lock.setEnabled(false);
    garage.lockImg = &lock;
    auto& price = child(s, panel, "PriceText").addComponent<sb::Text>();
    price.text = "OWNED";
    garage.vehiclePriceTxt = &price;
    garage.priceCoin = &child(s, panel, "PriceCoin", false);
    garage.coinsTxt = &child(s, panel, "GarageCoins").addComponent<sb::Text>();
    sb::SceneObject& dialog = child(s, panel, "UnlockVehicleDialog", false);
    button(child(s, dialog, "UnlockDialogOK"), bind(garage, "OKUnlockDialogBtn"));
    garage.unlockVehicleDialog = &dialog;
    garage.unlockDialogTxt = &child(s, dialog, "PriceAndBalance").addComponent<sb::Text>();
    // Both lists use the order speed, accel, brake, grip, because the garage receives plain arrays
    // with no names.
    const char* bars[] = {"SpeedBar", "AccelBar", "BrakeBar", "GripBar"};
    const char* numbers[] = {"SpeedNumber", "AccelNumber", "BrakeNumber", "GripNumber"};
    for (int i = 0; i < 4; ++i) {
        garage.imgsproperty.push_back(&child(s, panel, bars[i]).addComponent<sb::Image>());
        garage.Txtproperty.push_back(&child(s, panel, numbers[i]).addComponent<sb::Text>());
    }
}

inline void buildSettingsPanel(sb::Scene& s, sb::SceneObject& canvas) {
    sb::SceneObject& panel = child(s, canvas, "SettingPanel", false);
    auto& settings = panel.addComponent<SettingPanelNew>();
    // Makes a button that calls `op` on the settings and returns a reference to its object. The OK
    // button has no field in the settings, so its reference is dropped.
    auto make = [&](const char* n, const char* op) {
        sb::SceneObject& o = child(s, panel, n);
        button(o, bind(settings, op));
        return sb::ObjectRef(&o);
    };
    settings.soundOn = make("SoundOnButton", "SoundOn");
    settings.soundOff = make("SoundOffButton", "SoundOff");
    settings.musicOn = make("MusicOnButton", "MusicOn");
    settings.musicOff = make("MusicOffButton", "MusicOff");
    make("SettingsOK", "OK");
    settings.SettingPanel = &panel;
}

inline void buildAgeGate(sb::Scene& s, sb::SceneObject& canvas) {
    // The gate stays active while its panel is hidden, so the policy can wake and decide whether
    // to show the panel.
    sb::SceneObject& gate = child(s, canvas, "AgeGate");
    auto& policy = gate.addComponent<PrivacyAgePolicy>();
    sb::SceneObject& panel = child(s, gate, "AgePanel", false);
    auto& slider = child(s, panel, "AgeSlider").addComponent<sb::Slider>();
    slider.minValue = 0;
    slider.maxValue = 100;
    slider.value = 0;
    // Moving the slider calls the policy, which is how the age text can follow it.
    slider.onValueChanged.push_back(bind(policy, "TextChange"));
    button(child(s, panel, "AgreeButton"), bind(policy, "Agree"));
    policy.PrivacyPanel = &panel;
    policy.slider = &slider;
    policy.ageText = &child(s, panel, "AgeText").addComponent<sb::Text>();
}

// Everything of the main menu except its controller.
inline void buildMenuParts(sb::Scene& s) {
    buildSoundRegistry(s);
    buildAdControllers(s);
    sb::SceneObject& canvas = s.createObject("Canvas");
    child(s, canvas, "MainMenuPanel");
    // The loading screen comes before the level list, which takes the loader as an argument.
    SceneLoader& loader = buildLoadingScreen(s, canvas);
    buildLevelList(s, canvas, loader);
    buildGarage(s, canvas);
    buildSettingsPanel(s, canvas);
    buildAgeGate(s, canvas);
}

// An object of a scene still being built.
inline sb::SceneObject& inScene(sb::Scene& s, std::string_view name) {
    // Looks through the scene itself, since `named` covers only scenes that are already loaded.
    // The object must have been created earlier in the same build, otherwise this throws.
    for (auto& o : s.objects())
        if (o->name() == name) return *o;
    throw std::runtime_error("no object named " + std::string(name) + " in the scene being built");
}

// None of these equals the picture the scene starts with, so a test can tell whether it was
// replaced.
inline const std::vector<std::string> kMenuPictures = {"picture-a", "picture-b", "picture-c"};

// The whole main menu: its parts and the controller that moves between them.
inline void buildMainMenu(sb::Scene& s) {
    // Has to come first: the lookups below throw if the panels do not exist yet.
    buildMenuParts(s);
    sb::SceneObject& canvas = inScene(s, "Canvas");
    sb::SceneObject& home = inScene(s, "MainMenuPanel");
    auto& menu = s.createObject("MainMenuController").addComponent<MainMenuHandler>();
    menu.mainMenuPanel = &home;
    menu.vehicleSelectionPanel = &inScene(s, "VehicleSelectionPanel");
    menu.vehicleSelection3DPanel = &inScene(s, "VehicleSelection3DPanel");
    menu.levelSelectionPanel = &inScene(s, "LevelSelectionPanel");
    menu.SettingPanel = &inScene(s, "SettingPanel");
    menu.exitPanel = &child(s, canvas, "ExitPanel", false);
    menu.privacyPanel = &child(s, canvas, "PrivacyPanel", false);
    menu.coinsTxt = &child(s, home, "HomeCoins").addComponent<sb::Text>();
    menu.coinsTxt2 = &child(s, canvas, "TopCoins").addComponent<sb::Text>();
    sb::SceneObject& picture = child(s, home, "AdsPicture");
    picture.addComponent<sb::Image>().sprite = sb::Sprite{"picture-scene"};
    menu.ads = &picture;
    for (auto& p : kMenuPictures) menu.adsimg.push_back(sb::Sprite{p});
    // One row for each button that calls the controller: its name, the object it goes under and
    // the operation it runs.
    struct Binding {
        const char* object;
        sb::SceneObject* parent;
        const char* op;
    };
    // Built after the exit and privacy panels are assigned, because the rows read those pointers
    // straight away.
    const Binding bindings[] = {
        {"StartButton", &home, "StartBtnMMP"},
        {"GarageButton", &home, "GarageBtnClicked"},
        {"SettingsButton", &home, "SettingActive"},
        {"ExitButton", &home, "ExitBtnMMP"},
        {"MoreGamesButton", &home, "MoreGamesBtnMMP"},
        {"RateUsButton", &home, "RateUsBtnMMP"},
        {"PrivacyPolicyButton", &home, "PrivacyPolicy"},
        {"PrivacyButton", &home, "PrivacyBtn"},
        {"CoinsVideoButton", &home, "WatchVideoToGetCoins"},
        {"GarageBack", &inScene(s, "VehicleSelectionPanel"), "BackBtnVSP"},
        {"LevelListBack", &inScene(s, "LevelSelectionPanel"), "BackBtnLSP"},
        {"ExitYes", menu.exitPanel.get(), "YesBtnExitPanel"},
        {"ExitNotNow", menu.exitPanel.get(), "NotNowBtnExitPanel"},
        {"PrivacyClose", menu.privacyPanel.get(), "PrivacyBtnExit"},
    };
    for (const Binding& b : bindings) button(child(s, *b.parent, b.object), bind(menu, b.op));
    // The play button stores the bike and goes on to the level list.
    inScene(s, "PlayButton").findComponent<sb::Button>()->onPress.push_back(bind(menu, "PlayBtnVSP"));
}

// The gameplay scene's stand-in: one object to tell that it is running.
inline void buildGameplay(sb::Scene& s) { s.createObject("GameplayRoot"); }

// The tap button is hidden at first, so a press cannot get through until the loader shows it.
inline void buildSplash(sb::Scene& s) {
    sb::SceneObject& root = s.createObject("Splash");
    auto& loader = root.addComponent<SplashLoader>();
    sb::SceneObject& tap = child(s, root, "SplashTapButton", false);
    button(tap, bind(loader, "TabToContinue"));
    loader.tapToContinueBtn = &tap;
}

// A scene whose background preparation goes only as far as the test lets it.
class PreparationGate {
public:
    // Lets the preparation report `fraction` and waits until it has.
    void advanceTo(float fraction) {
        // Blocks until the preparing thread has reported at least `fraction`, so a load of the
        // gated scene must already be under way. A fraction that was reached before returns at
        // once.
        std::unique_lock lock(m_);
        target_ = fraction;
        cv_.notify_all();
        cv_.wait(lock, [&] { return reached_ >= fraction; });
    }
    // Lets it finish without waiting: for the end of a test.
    void open() {
        std::lock_guard lock(m_);
        target_ = 1;
        cv_.notify_all();
    }
    // Runs on the preparing thread and sleeps until the test raises the target. After
    // advanceTo(0.4) it reports 0.4, wakes the test and sleeps again; the loop ends at 1. If the
    // target rises twice before the thread wakes, only the later value is reported.
    void prepare(sb::ProgressSink& progress) {
        std::unique_lock lock(m_);
        while (reached_ < 1) {
            cv_.wait(lock, [&] { return target_ > reached_; });
            reached_ = target_;
            // Reported before the waiting test is woken, so when advanceTo returns the sink
            // already has the value.
            progress.report(reached_);
            cv_.notify_all();
        }
    }

private:
    // Guards both numbers below. The test raises `target_` and the preparing thread raises
    // `reached_`, and one condition variable wakes either side.
    std::mutex m_;
    std::condition_variable cv_;
    float target_ = 0;
    // Stays at 1 once finished, so a later preparation through the same gate returns at once
    // without reporting.
    float reached_ = 0;
};

// Splits a load in two: the gate holds up the preparation, and the ordinary builder then fills the
// scene.
class GatedBlueprint final : public sb::SceneBlueprint {
public:
    GatedBlueprint(std::shared_ptr<PreparationGate> gate, std::function<void(sb::Scene&)> build)
        : gate_(std::move(gate)), build_(std::move(build)) {}
    void prepare(sb::ProgressSink& progress) override { gate_->prepare(progress); }
    void build(sb::Scene& scene) override { build_(scene); }

private:
    // Shared with the fixture, so the gate lasts as long as either of them needs it.
    std::shared_ptr<PreparationGate> gate_;
    std::function<void(sb::Scene&)> build_;
};

// Runs frames until `name` is the running scene, giving a background preparation the real time
// it needs to finish (up to two seconds).
inline bool runUntilActive(sb::World& world, std::string_view name) {
    // Game time moves on as well, by 1/60 s a round and up to about 333 s in all, so timers in the
    // scene may run out while this waits.
    for (int i = 0; i < 20000; ++i) {
        world.frame(kStep);
        if (world.scenes().activeName() == name) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

// A world with the scripted services (and a fresh game session: every switch on).
class FrontEndTest : public ::testing::Test {
protected:
    FrontEndTest() : services(sb::installScriptedServices(world)) {}
    ~FrontEndTest() override {
        // Runs before the members are destroyed. A preparation still waiting at the gate would
        // otherwise never end, and the world would be torn down around it.
        if (gate) gate->open();
    }

    // Registers the three scenes in build order, the menu built by `menu`; the scene named
    // `gated` prepares in the background as far as `gate` lets it.
    void registerScenes(std::function<void(sb::Scene&)> menu, std::string_view gated = {}) {
        std::pair<const char*, std::function<void(sb::Scene&)>> scenes[] = {
            {"Splash", buildSplash}, {"MainMenu", std::move(menu)}, {"GamePlay", buildGameplay}};
        for (auto& [name, build] : scenes) {
            // Without a `gated` name no scene matches and all three are added as plain builders.
            if (gated != name) {
                world.scenes().add(name, build);
                continue;
            }
            gate = std::make_shared<PreparationGate>();
            // The lambda keeps its own copies of the gate and the builder, because the array above
            // is gone when this function returns. Each load gets a new blueprint but the same
            // gate.
            world.scenes().add(name, sb::SceneFactory([g = gate, b = build] { return std::make_unique<GatedBlueprint>(g, b); }));
            world.scenes().setBackgroundPreparation(true);
        }
    }

    // Loads a scene and runs two frames, so that everything has woken and started.
    void open(std::string_view name) {
        world.scenes().load(name);
        world.frames(2, kStep);
    }

    // Declared first because the services are installed into it, and so destroyed last.
    sb::World world;
    sb::ScriptedServices services;
    sb::CapturedLog log;
    // Null unless registerScenes was given a scene to hold back.
    std::shared_ptr<PreparationGate> gate;
};

}  // namespace fetest
