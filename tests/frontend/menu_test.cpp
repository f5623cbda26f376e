/*
 * Walks through the main menu by its buttons and checks which panels show, which advertisements
 * are asked for and when, and how coins and links follow. Scripted services record calls and
 * views, and the tests clear or count those records just before the step they examine. Two
 * gameplay flags and the advertisement switches are shared state outside the scene, so they are
 * set before a load or a press to choose the path taken. Timed behaviour is checked by advancing
 * game time to just before and just after the expected moment.
 */
#include <gtest/gtest.h>

#include "frontend_scenes.h"
#include "level/GameplayController.h"
#include "shared/PrefsHandler.h"

using namespace sb;
using namespace fetest;

namespace {

class MainMenuTest : public FrontEndTest {
protected:
    void SetUp() override { registerScenes(buildMainMenu); }
    // The flags outlive a scene load and are reached without a fixture object, so a value left
    // behind would steer the next test's menu. The destructor runs even when a test ends early on
    // a failed assertion.
    ~MainMenuTest() override {
        GameplayController::fromGamePlay() = false;
        GameplayController::gameEnd() = false;
    }
    // Matches the full recorded text, so a banner at another position or of another size is not
    // counted.
    int bannerCalls() { return services.mediation->calls.count("showBanner(TOPRIGHT, Banner)"); }
    // Returns a reference into the live sprite, so the text read through it changes with the
    // picture.
    const std::string& picture() { return must(world, "AdsPicture").findComponent<Image>()->sprite.name; }
};

TEST_F(MainMenuTest, OpensOnTheLevelListAfterAWonLevelAndOnTheHomePanelOtherwise) {
    GameplayController::gameEnd() = true;
    // Both flags are set for the path to the level list. Loading the menu clears them, so the
    // second half of the test, which sets only gameEnd, lands on the home panel.
    GameplayController::fromGamePlay() = true;  // continue from the win panel
    world.setTimeScale(0);                      // left behind a finished result panel
    PrefsHandler::setUnlockedLevel(12);
    open("MainMenu");
    EXPECT_TRUE(shown(world, "LevelSelectionPanel"));
    EXPECT_FALSE(shown(world, "MainMenuPanel"));
    EXPECT_FALSE(GameplayController::fromGamePlay());
    EXPECT_FALSE(GameplayController::gameEnd());
    EXPECT_EQ(world.timeScale(), 1);
    // The list was brought up to date when it was shown.
    EXPECT_TRUE(buttonOf(world, "Level12").interactable);
    EXPECT_TRUE(shown(world, "LevelsGroup2"));

    GameplayController::gameEnd() = true;
    open("GamePlay");
    open("MainMenu");  // through the home or garage buttons of a ride
    EXPECT_TRUE(shown(world, "MainMenuPanel"));
    EXPECT_FALSE(shown(world, "LevelSelectionPanel"));
    EXPECT_FALSE(GameplayController::gameEnd());
}

TEST_F(MainMenuTest, TheTopRightBannerComesOneSecondInOnlyWhenSwitchedOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        FirebaseInit::adShow_banner() = on;
        services.mediation->calls.clear();
        open("MainMenu");
        // 0.9 s is still too early and 0.9 + 0.2 = 1.1 s is past the one second delay; three more
        // seconds show that the request is not repeated.
        world.advance(0.9);
        EXPECT_EQ(bannerCalls(), 0);
        world.advance(0.2);
        EXPECT_EQ(bannerCalls(), on ? 1 : 0);
        world.advance(3);
        EXPECT_EQ(bannerCalls(), on ? 1 : 0);
    }
    // The start button asks for it under the same switch.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        FirebaseInit::adShow_banner() = on;
        open("MainMenu");
        // Cleared after the load and with no time passing before the press, so the delayed banner
        // of the menu itself cannot be counted here.
        services.mediation->calls.clear();
        EXPECT_TRUE(press(world, "StartButton"));
        EXPECT_EQ(bannerCalls(), on ? 1 : 0);
        EXPECT_FALSE(shown(world, "MainMenuPanel"));
        EXPECT_TRUE(shown(world, "VehicleSelectionPanel"));
        EXPECT_TRUE(shown(world, "VehicleSelection3DPanel"));
    }
}

TEST_F(MainMenuTest, ThePictureChangesOnceEveryTwoSecondsHoweverOftenTheRotationIsStarted) {
    open("MainMenu");
    world.advance(5);
    EXPECT_EQ(picture(), "picture-scene");  // until the first start

    // Each change is seen and the picture put back, so a change to the same picture counts too.
    std::vector<double> changes;
    // Steps one frame at a time so that the time noted for a change is exact to a frame. The small
    // margin in the loop condition keeps rounding in the summed time from adding an extra frame.
    auto watch = [&](double seconds) {
        double until = world.gameTime() + seconds;
        while (world.gameTime() < until - 1e-9) {
            world.frame(kStep);
            if (picture() != "picture-scene") {
                EXPECT_TRUE(std::find(kMenuPictures.begin(), kMenuPictures.end(), picture()) != kMenuPictures.end());
                changes.push_back(world.gameTime());
                must(world, "AdsPicture").findComponent<Image>()->sprite.name = "picture-scene";
            }
        }
    };
    double started = world.gameTime();
    // Starts the rotation again at about 0, 0.7 and 1.4 s. If a restart added a second timer,
    // changes would also come at about 2.7 s; if it reset the timer, the first change would come
    // late.
    for (int visit = 0; visit < 3; ++visit) {
        EXPECT_TRUE(press(world, "GarageButton"));
        EXPECT_TRUE(press(world, "GarageBack"));
        watch(0.7);
    }
    press(world, "GarageButton");
    press(world, "PlayButton");
    press(world, "LevelListBack");  // starts it too
    watch(8.5);                     // to 10.6 s after the first start
    // Three visits of 0.7 s and another 8.5 s make 10.6 s, which holds changes at 2, 4, 6, 8 and
    // 10 s.
    ASSERT_EQ(changes.size(), 5u);
    for (std::size_t i = 0; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - started, 2.0 * double(i + 1), kStep + 1e-6);
}

TEST_F(MainMenuTest, CoinsForARewardedVideo) {
    struct Case {
        const char* name;
        std::function<void(ScriptedServices&)> script;
        bool toast;
        bool shown;
        const char* line;  // the log line of the video's close, if any
        int coins;
    };
    // Only the video watched to the end pays, taking 100 coins to 600. A missing video brings a
    // toast, while the switch being off gives no message at all.
    const Case cases[] = {
        {"no video ready", [](ScriptedServices& s) { s.mediation->rewardedVideoReady = false; }, true, false, nullptr, 100},
        {"switch off", [](ScriptedServices&) { FirebaseInit::adShow_rewardedVideo() = false; }, false, false, nullptr, 100},
        {"closed early", [](ScriptedServices& s) { s.mediation->videoEnd = ScriptedAdMediation::VideoEnd::ClosedEarly; }, false, true,
         "Closed rewarded from: TestNetwork -> Completed False", 100},
        {"watched to the end", [](ScriptedServices&) {}, false, true, "Closed rewarded from: TestNetwork -> Completed True", 600},
    };
    open("MainMenu");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in the same loaded scene, so everything a script may have changed is put
        // back before the next one.
        services.mediation->rewardedVideoReady = true;
        FirebaseInit::adShow_rewardedVideo() = true;  // as a game starts: a case before may have turned it off
        services.mediation->videoEnd = ScriptedAdMediation::VideoEnd::Watched;
        services.mediation->calls.clear();
        // Emptied so that the expected closing line must come from the video of this case.
        log.clear();
        PrefsHandler::setCoinsEarned(100);
        world.frame(kStep);
        std::size_t toasts = services.toast->history().size();
        c.script(services);
        EXPECT_TRUE(press(world, "CoinsVideoButton"));
        EXPECT_EQ(services.toast->history().size() - toasts, c.toast ? 1u : 0u);
        if (c.toast) {
            EXPECT_EQ(services.toast->lastText(), "Connection Error");
            EXPECT_DOUBLE_EQ(services.toast->lastDuration(), 1.4);
        }
        EXPECT_EQ(services.mediation->calls.has("showRewardedVideo"), c.shown);
        if (c.line) {
            EXPECT_TRUE(log.containsInfo(c.line));
        }
        // The balance is already paid when the press returns; the texts are checked a frame later.
        EXPECT_EQ(PrefsHandler::CoinsEarned(), c.coins);
        world.frame(kStep);  // the texts follow on the next frame
        EXPECT_EQ(textOf(world, "HomeCoins"), std::to_string(c.coins));
        EXPECT_EQ(textOf(world, "TopCoins"), std::to_string(c.coins));
    }
}

TEST_F(MainMenuTest, TheCoinTextsFollowTheBalanceWhereverItChanges) {
    // 1200 - 500 for bike 1 leaves the 700 that both texts must show after the purchase.
    PrefsHandler::setCoinsEarned(1200);
    open("MainMenu");
    EXPECT_EQ(textOf(world, "HomeCoins"), "1200");
    press(world, "GarageButton");
    press(world, "NextArrow");
    press(world, "BuyButton");  // 500 for bike 1
    world.frame(kStep);
    EXPECT_EQ(textOf(world, "HomeCoins"), "700");
    EXPECT_EQ(textOf(world, "TopCoins"), "700");
}

TEST_F(MainMenuTest, TheGarageLeadsToTheLevelListBehindTheLevelSelectionInterstitial) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        FirebaseInit::adShow_levelSelection() = on;
        services.mediation->calls.clear();
        open("MainMenu");
        press(world, "GarageButton");
        EXPECT_TRUE(press(world, "PlayButton"));
        EXPECT_TRUE(shown(world, "LevelSelectionPanel"));
        EXPECT_FALSE(shown(world, "VehicleSelectionPanel"));
        EXPECT_FALSE(shown(world, "VehicleSelection3DPanel"));
        // The black image covers the wait for the interstitial and is gone a second later. With
        // the switch off neither appears, yet the panels change in the same way.
        EXPECT_EQ(shown(world, "BlackImage"), on);
        world.advance(1);
        EXPECT_EQ(services.mediation->calls.count("showInterstitial(AdNetwork)"), on ? 1 : 0);
        EXPECT_FALSE(shown(world, "BlackImage"));
        // The exit and settings panels do bring up a medium rectangle, so the empty list sets this
        // placement apart from them.
        EXPECT_TRUE(services.network->views.empty());  // no medium rectangle on this placement

        EXPECT_TRUE(press(world, "LevelListBack"));
        EXPECT_TRUE(shown(world, "VehicleSelectionPanel"));
        EXPECT_FALSE(shown(world, "LevelSelectionPanel"));
        EXPECT_TRUE(press(world, "GarageBack"));
        EXPECT_TRUE(shown(world, "MainMenuPanel"));
        EXPECT_FALSE(shown(world, "VehicleSelection3DPanel"));
    }
}

TEST_F(MainMenuTest, ExitConfirmationQuitsOrGoesBack) {
    open("MainMenu");
    EXPECT_TRUE(press(world, "ExitButton"));
    EXPECT_TRUE(shown(world, "ExitPanel"));
    EXPECT_TRUE(shown(world, "BlackImage"));
    world.advance(1);
    EXPECT_EQ(services.mediation->calls.count("showInterstitial(AdNetwork)"), 1);
    ASSERT_EQ(services.network->views.size(), 1u);  // the medium rectangle comes with it
    EXPECT_TRUE(press(world, "ExitNotNow"));
    EXPECT_FALSE(shown(world, "ExitPanel"));
    EXPECT_FALSE(services.network->views[0]->visible);
    // Going back must leave no quit request behind, or the check after the yes button below would
    // prove nothing.
    EXPECT_FALSE(world.quitRequested());

    press(world, "ExitButton");
    EXPECT_TRUE(press(world, "ExitYes"));
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(MainMenuTest, SettingsPrivacyAndLinks) {
    open("MainMenu");
    EXPECT_TRUE(press(world, "SettingsButton"));
    EXPECT_TRUE(shown(world, "SettingPanel"));
    ASSERT_EQ(services.network->views.size(), 1u);
    EXPECT_TRUE(services.network->views[0]->visible);

    EXPECT_TRUE(press(world, "PrivacyButton"));
    EXPECT_TRUE(shown(world, "PrivacyPanel"));
    // Switched off by hand, so its return after closing the privacy panel has to be the work of
    // the close button.
    must(world, "MainMenuPanel").setSwitchedOn(false);
    EXPECT_TRUE(press(world, "PrivacyClose"));
    EXPECT_FALSE(shown(world, "PrivacyPanel"));
    EXPECT_TRUE(shown(world, "MainMenuPanel"));

    press(world, "MoreGamesButton");
    press(world, "RateUsButton");
    press(world, "PrivacyPolicyButton");
    auto& links = dynamic_cast<RecordingLinkOpener&>(world.links());
    // Compares the whole list, so a wrong order or an extra opened link fails as well.
    EXPECT_EQ(links.opened(), (std::vector<std::string>{"https://example.com/test-developer", "market://details?id=test.stuntbike",
                                                        "https://example.com/test-privacy"}));
}

TEST_F(MainMenuTest, AnEmptyPictureListIsReportedNotFollowed) {
    // Registers the scene under the same name before it is opened, with a builder that makes the
    // usual menu and then empties its pictures.
    world.scenes().add("MainMenu", [](Scene& s) {
        buildMainMenu(s);
        inScene(s, "MainMenuController").findComponent<MainMenuHandler>()->adsimg.clear();
    });
    open("MainMenu");
    press(world, "GarageButton");
    press(world, "GarageBack");
    // Just past the two seconds after which a filled list would have changed the picture for the
    // first time.
    world.advance(2.1);
    EXPECT_EQ(picture(), "picture-scene");
    EXPECT_TRUE(log.containsError("The main menu's picture list adsimg is empty; the picture stays as it is"));
}

}  // namespace
