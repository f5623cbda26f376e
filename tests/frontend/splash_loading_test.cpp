#include <gtest/gtest.h>

#include <functional>

#include "frontend/LoadingTips.h"
#include "frontend_scenes.h"

using namespace sb;
using namespace fetest;

namespace {

// Runs frames until `done` holds; returns the game time it took, or -1 after `limit` seconds.
double runUntil(World& world, const std::function<bool()>& done, double limit = 30) {
    double start = world.gameTime();
    while (world.gameTime() - start < limit) {
        world.frame(kStep);
        if (done()) return world.gameTime() - start;
    }
    return -1;
}

class SplashTest : public FrontEndTest {
protected:
    void SetUp() override {
        registerScenes(buildMenuParts, "MainMenu");
        open("Splash");
        splash = world.findFirst<SplashLoader>();
        ASSERT_NE(splash, nullptr);
    }
    SplashLoader* splash = nullptr;
};

TEST_F(SplashTest, LoadsTheMenuNineSecondsInAndOffersTheTapOneSecondAfterItIsNearlyLoaded) {
    // The 9 s of the splash, then half a second of real time before the load starts.
    world.advance(9.4);
    EXPECT_EQ(splash->asyncOperation, nullptr);
    ASSERT_GT(runUntil(
                  world, [&] { return splash->asyncOperation != nullptr; }, 0.2),
              0);
    EXPECT_EQ(splash->sceneName, "mainmenu");

    gate->advanceTo(0.8f);  // shows as 0.72: not yet nearly loaded
    world.advance(2);
    EXPECT_NEAR(splash->asyncOperation->progress(), 0.72f, 1e-5);
    EXPECT_FALSE(splash->appopen);
    EXPECT_FALSE(shown(world, "SplashTapButton"));

    gate->advanceTo(0.9f);  // 0.81
    ASSERT_GE(runUntil(
                  world, [&] { return splash->appopen; }, 0.1),
              0);
    double tap = runUntil(world, [&] { return shown(world, "SplashTapButton"); });
    EXPECT_NEAR(tap, 1.0, kStep + 1e-6);  // no app-open ad loaded: the button comes all the same

    // The menu replaces the splash only on the tap.
    gate->advanceTo(1);
    world.advance(3);
    EXPECT_EQ(world.scenes().activeName(), "Splash");
    EXPECT_FALSE(splash->asyncOperation->finished());
    EXPECT_TRUE(press(world, "SplashTapButton"));
    ASSERT_TRUE(runUntilActive(world, "MainMenu"));
    EXPECT_EQ(world.scenes().activeBuildIndex(), 1);
}

TEST_F(SplashTest, RetriesTheAppOpenAdEveryHalfSecondUntilOneHasLoadedThenShowsItOnce) {
    world.advance(9.5);
    ASSERT_GT(runUntil(
                  world, [&] { return splash->asyncOperation != nullptr; }, 0.2),
              0);
    gate->advanceTo(1);
    ASSERT_GE(runUntil(
                  world, [&] { return splash->appopen; }, 0.5),
              0);
    double nearlyLoadedAt = world.gameTime();

    // Tries at 0.5, 1.0, 1.5 s after that point; the ad has loaded by 1.2 s.
    runUntil(world, [&] { return world.gameTime() >= nearlyLoadedAt + 1.2; });
    EXPECT_TRUE(splash->isScheduled("ShowAppOpeneAds"));
    EXPECT_FALSE(services.network->calls.has("showAppOpenIfAvailable"));
    services.network->appOpenLoaded = true;
    double shownAfter = runUntil(world, [&] { return services.network->appOpenShows > 0; });
    EXPECT_NEAR(world.gameTime() - nearlyLoadedAt, 1.5, kStep + 1e-6);
    EXPECT_GT(shownAfter, 0.2);

    world.advance(3);
    EXPECT_EQ(services.network->calls.count("showAppOpenIfAvailable"), 1);
    EXPECT_FALSE(splash->isScheduled("ShowAppOpeneAds"));
    EXPECT_TRUE(shown(world, "SplashTapButton"));
}

TEST(SceneNames, MainMenuAndMainmenuOpenTheSameScene) {
    World world;
    world.scenes().add("Splash", buildSplash);
    world.scenes().add("MainMenu", [](Scene& s) { s.createObject("MenuRoot"); });
    world.scenes().add("GamePlay", buildGameplay);
    world.scenes().load("GamePlay");
    world.frame(kStep);
    world.scenes().load("MainMenu");  // the gameplay scene's immediate load
    world.frame(kStep);
    EXPECT_EQ(world.scenes().activeBuildIndex(), 1);
    world.scenes().load("GamePlay");
    world.frame(kStep);
    auto load = world.scenes().loadHeldBack("mainmenu");  // the splash's held-back load
    load->permitSwitch();
    world.frames(2, kStep);
    EXPECT_TRUE(load->finished());
    EXPECT_EQ(world.scenes().activeBuildIndex(), 1);
    EXPECT_NE(named(world, "MenuRoot"), nullptr);
}

TEST_F(SplashTest, AnOffSwitchLeavesOutTheAppOpenAd) {
    FirebaseInit::adShow_openApp() = false;
    services.network->appOpenLoaded = true;
    world.advance(9.5);
    ASSERT_GT(runUntil(
                  world, [&] { return splash->asyncOperation != nullptr; }, 0.2),
              0);
    gate->advanceTo(1);
    ASSERT_GE(runUntil(
                  world, [&] { return shown(world, "SplashTapButton"); }, 2),
              0);
    world.advance(2);
    EXPECT_EQ(services.network->appOpenShows, 0);
    EXPECT_FALSE(splash->isScheduled("ShowAppOpeneAds"));  // no more tries
}

class LoadingScreenTest : public FrontEndTest {
protected:
    void SetUp() override {
        registerScenes(buildMenuParts, "GamePlay");
        open("MainMenu");
        must(world, "LevelSelectionPanel").setSwitchedOn(true);
        world.frame(kStep);
        loader = world.findFirst<SceneLoader>(true);
        ASSERT_NE(loader, nullptr);
    }
    SceneLoader* loader = nullptr;
};

// Game seconds from the level button to the start of the load; the real seconds it took.
void expectLoadStartsAfterOnePointTwoGameSeconds(World& world, SceneLoader& loader, double scale) {
    world.setTimeScale(scale);
    double shownAt = world.gameTime();
    EXPECT_TRUE(press(world, "Level1"));
    EXPECT_TRUE(shown(world, "LoadingScreen"));
    double took = runUntil(
        world, [&] { return loader.asyncOperation != nullptr; }, 5);
    EXPECT_NEAR(world.gameTime() - shownAt, 1.2, kStep * scale + 1e-6);
    EXPECT_NEAR(took, 1.2, kStep * scale + 1e-6);
    EXPECT_EQ(loader.asyncOperation->sceneName(), "GamePlay");
}

TEST_F(LoadingScreenTest, StartsLoadingOnePointTwoSecondsAfterItIsShown) {
    expectLoadStartsAfterOnePointTwoGameSeconds(world, *loader, 1.0);
}

TEST_F(LoadingScreenTest, TheWaitBeforeLoadingIsGameTime) {
    double realStart = world.realTime();
    expectLoadStartsAfterOnePointTwoGameSeconds(world, *loader, 0.5);
    EXPECT_NEAR(world.realTime() - realStart, 2.4, kStep + 1e-6);
}

TEST_F(LoadingScreenTest, AsksForItsInterstitialExactlyOnceOnTheFirstFrameAtNinetyPercent) {
    press(world, "Level1");
    world.frame(kStep);
    // The loading screen's first start asks for the medium rectangle.
    ASSERT_EQ(services.network->views.size(), 1u);
    EXPECT_TRUE(services.network->views[0]->visible);
    ASSERT_GT(runUntil(
                  world, [&] { return loader->asyncOperation != nullptr; }, 2),
              0);

    struct Step {
        float prepared;
        float bar;
        bool ready;
    };
    for (Step s : {Step{0.5f, 0.45f, false}, Step{0.99f, 0.891f, false}, Step{1.0f, 0.9f, true}}) {
        SCOPED_TRACE(s.prepared);
        gate->advanceTo(s.prepared);
        world.frame(kStep);  // the load takes the new progress at the end of this frame
        EXPECT_EQ(services.mediation->calls.count("isInterstitialAvailable"), 0);
        world.frame(kStep);  // and the loading screen sees it on this one
        EXPECT_NEAR(must(world, "LoadingBar").findComponent<Image>()->fillAmount, s.bar, 1e-5);
        EXPECT_EQ(services.mediation->calls.count("isInterstitialAvailable"), s.ready ? 1 : 0);
        EXPECT_EQ(loader->adflag, s.ready);
        EXPECT_EQ(shown(world, "LoadingCircle"), !s.ready);
        EXPECT_EQ(shown(world, "LoadingTapButton"), s.ready);
    }
    EXPECT_TRUE(shown(world, "AdNotice"));  // the notice before the interstitial

    world.advance(5);  // the routine keeps polling every frame until the tap
    EXPECT_EQ(services.mediation->calls.count("isInterstitialAvailable"), 1);
    EXPECT_EQ(services.mediation->interstitialsShown, 1);
    EXPECT_FALSE(shown(world, "AdNotice"));
    EXPECT_EQ(world.scenes().activeName(), "MainMenu");

    AudioManagerMM::Instance()->btnClickSound->stop();
    EXPECT_TRUE(press(world, "LoadingTapButton"));
    EXPECT_TRUE(AudioManagerMM::Instance()->btnClickSound->isPlaying());
    EXPECT_FALSE(services.network->views[0]->visible);  // medium rectangle hidden on the tap
    ASSERT_TRUE(runUntilActive(world, "GamePlay"));
    EXPECT_NE(named(world, "GameplayRoot"), nullptr);
}

// The loading screen goes on to its tap button with no notice and no ad; `queries` says how many
// times it asked whether an interstitial was ready.
void expectNoAdOnTheWay(World& world, SceneLoader& loader, ScriptedServices& services, PreparationGate& gate, int queries) {
    press(world, "Level1");
    ASSERT_GT(runUntil(
                  world, [&] { return loader.asyncOperation != nullptr; }, 2),
              0);
    gate.advanceTo(1);
    ASSERT_GE(runUntil(
                  world, [&] { return shown(world, "LoadingTapButton"); }, 1),
              0);
    world.advance(2);
    EXPECT_EQ(services.mediation->calls.count("isInterstitialAvailable"), queries);
    EXPECT_EQ(services.mediation->interstitialsShown, 0);
    EXPECT_FALSE(shown(world, "AdNotice"));
    EXPECT_FALSE(shown(world, "LoadingCircle"));
}

TEST_F(LoadingScreenTest, GoesOnWithoutAnAdWhenNoInterstitialIsReady) {
    services.mediation->interstitialReady = false;
    expectNoAdOnTheWay(world, *loader, services, *gate, 1);
}

TEST_F(LoadingScreenTest, AsksForNoInterstitialWhileItsSwitchIsOff) {
    FirebaseInit::adShow_loadingScreen() = false;
    expectNoAdOnTheWay(world, *loader, services, *gate, 0);
}

}  // namespace

namespace {

// Each showing of the loading screen brings the next riding tip, round the list, and the place
// in the list lasts the game, across the screen's scene going and coming again; a new game
// starts at the first tip.
TEST(LoadingTipsTest, EachShowingBringsTheNextTipRoundTheList) {
    for (int game = 0; game < 2; ++game) {
        World world;
        world.scenes().add("Loading", [](Scene& s) {
            SceneObject& screen = s.createObject("LoadingScreen");
            screen.setSwitchedOn(false);
            auto& label = s.createObject("Tip", &screen).addComponent<Text>();
            auto& tips = screen.addComponent<LoadingTips>();
            tips.tips = {"one", "two", "three"};
            tips.tipText = &label;
        });
        for (int scene = 0; scene < 2; ++scene) {
            world.scenes().load("Loading");
            world.frame(kStep);
            SceneObject& screen = *world.allObjects().front();
            Text& label = *world.allObjects().back()->findComponent<Text>();
            std::vector<std::string> seen;
            for (int show = 0; show < 2; ++show) {
                screen.setSwitchedOn(true);
                world.frame(kStep);
                seen.push_back(label.text);
                screen.setSwitchedOn(false);
                world.frame(kStep);
            }
            EXPECT_EQ(seen, scene == 0 ? (std::vector<std::string>{"one", "two"}) : (std::vector<std::string>{"three", "one"}));
        }
        EXPECT_EQ(LoadingTips::shown(world), 4);
    }
}

}  // namespace
