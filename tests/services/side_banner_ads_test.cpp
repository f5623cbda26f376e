/*
 * Covers the life of the medium-rectangle view that the banner controller owns: created and loaded
 * at the first show, reused by later ones, hidden, replaced on a forced reload and dropped when
 * loading fails. The scripted network records each view with its load and show counts and can make
 * a load succeed, fail or wait. Tests call the controller and then inspect those views, its own
 * bannerAdView, the log and the on-screen debug text.
 */
#include "services/SideBannerAds.h"

#include "services_fixture.h"

using namespace sb;

namespace {

class SideBannerAdsTest : public sbtest::ServicesTest {
protected:
    void SetUp() override {
        // An id of its own, so a view made with it can be told from one that fell back to the
        // settings' ad unit.
        loadScene("Menu", [](Scene& s) { s.createObject("Banners").addComponent<SideBannerAds>().bannerId = "scene-mrec"; });
        banner = SideBannerAds::Instance().get();
        ASSERT_NE(banner, nullptr);
    }
    ScriptedAdNetwork& net() { return *services.network; }
    SideBannerAds* banner = nullptr;
};

TEST_F(SideBannerAdsTest, FirstShowCreatesAndLoadsTheViewAtBottomLeft) {
    banner->ShowBannerMRECT();
    ASSERT_EQ(net().views.size(), 1u);
    auto& v = *net().views[0];
    EXPECT_EQ(v.adUnitId, "scene-mrec");
    EXPECT_EQ(v.size, kMediumRectangleSize);
    EXPECT_EQ(v.position, BannerPosition::BOTTOMLEFTRECT);
    EXPECT_EQ(v.loads, 1);
    EXPECT_TRUE(v.visible);  // it shows itself once loaded
    // No show call is made for the first display; loading alone makes the view visible.
    EXPECT_EQ(v.shows, 0);
    EXPECT_EQ(banner->position, BannerPosition::BOTTOMLEFTRECT);
    EXPECT_EQ(banner->bannerType, BannerType::Banner);
}

TEST_F(SideBannerAdsTest, LaterShowsReuseTheOneViewWithoutNewRequests) {
    banner->ShowBannerMRECT();
    banner->ShowBannerMRECT();
    banner->HideBannerMRECT();
    EXPECT_FALSE(net().views[0]->visible);
    banner->ShowBannerMRECT();
    ASSERT_EQ(net().views.size(), 1u);
    EXPECT_EQ(net().views[0]->loads, 1);
    // The first call loads the view, the second shows it, and the one after hiding shows it again:
    // one load and two shows.
    EXPECT_EQ(net().views[0]->shows, 2);
    EXPECT_TRUE(net().views[0]->visible);
}

// With forceReload each show replaces the view. The old one is destroyed and its loaded handler
// detached, so two calls leave one live view.
TEST_F(SideBannerAdsTest, ForceReloadLoadsANewViewEachTime) {
    banner->forceReload = true;
    banner->ShowBannerMRECT();
    banner->ShowBannerMRECT();
    ASSERT_EQ(net().views.size(), 2u);
    EXPECT_TRUE(net().views[0]->destroyed);
    EXPECT_FALSE(net().views[1]->destroyed);
    EXPECT_TRUE(net().calls.has("detachLoaded(view 1)"));
}

// Load errors are logged even with debug off, while progress lines and on-screen text are not.
// Dropping the failed view is what lets the next show start over with a new one.
TEST_F(SideBannerAdsTest, FailedLoadIsLoggedWithoutDebugAndTheViewThrownAway) {
    net().bannerLoadEnd = ScriptedAdNetwork::LoadEnd::Fails;
    net().loadError = {"No fill.", "response 42"};
    banner->ShowBannerMRECT();
    EXPECT_TRUE(log.containsInfo("Admob Banner -> Load error string: No fill."));
    EXPECT_TRUE(log.containsInfo("Admob Banner -> Response info: response 42"));
    EXPECT_FALSE(log.containsInfo("Admob  Start Loading Banner"));
    EXPECT_TRUE(services.debugText->texts().empty());
    EXPECT_EQ(banner->bannerAdView, nullptr);
    EXPECT_TRUE(net().views[0]->destroyed);

    // Compares the number of recorded calls, so hiding without a view must not contact the network
    // at all.
    int callsBefore = static_cast<int>(net().calls.all().size());
    banner->HideBannerMRECT();  // nothing to hide
    EXPECT_EQ(static_cast<int>(net().calls.all().size()), callsBefore);

    net().bannerLoadEnd = ScriptedAdNetwork::LoadEnd::Loads;
    banner->ShowBannerMRECT();  // no retry before this: a new view now
    ASSERT_EQ(net().views.size(), 2u);
    EXPECT_TRUE(net().views[1]->visible);
}

// The log and the screen use slightly different texts, such as two spaces after "Admob" in one and
// a single space in the other, and the checks are exact. The first show writes the start and
// loaded lines, the second the show line.
TEST_F(SideBannerAdsTest, DebugWritesProgressToLogAndScreen) {
    banner->debug = true;
    banner->ShowBannerMRECT();
    banner->ShowBannerMRECT();
    EXPECT_TRUE(log.containsInfo("Admob  Start Loading Banner"));
    EXPECT_TRUE(log.containsInfo("Admob Banner Loaded"));
    EXPECT_TRUE(log.containsInfo("Admob Show banner"));
    EXPECT_EQ(services.debugText->texts(),
              (std::vector<std::string>{"Admob Start Loading Banner", "Admob Banner Loaded", "Admob Show Banner"}));

    services.debugText->clear();
    // Without this the loaded view would be shown again and the failing load never started.
    banner->forceReload = true;
    net().bannerLoadEnd = ScriptedAdNetwork::LoadEnd::Fails;
    net().loadError = {"Timeout", "none"};
    banner->ShowBannerMRECT();
    EXPECT_EQ(services.debugText->texts(),
              (std::vector<std::string>{"Admob Start Loading Banner", "Admob Banner Failed To Load ",
                                        "Admob Banner -> Load error string: Timeout", "Admob Banner -> Response info: none"}));
}

// The outcome comes after the show call has returned, so the controller must still be listening; a
// late failure clears its view just as an immediate one does.
TEST_F(SideBannerAdsTest, OutcomeArrivingLaterStillReachesTheController) {
    net().bannerLoadEnd = ScriptedAdNetwork::LoadEnd::Held;
    banner->ShowBannerMRECT();
    EXPECT_FALSE(net().views[0]->visible);
    net().finishHeldLoads(false);
    EXPECT_EQ(banner->bannerAdView, nullptr);
    EXPECT_TRUE(log.containsInfo("Admob Banner -> Load error string: No fill."));
}

// The switch blocks showing and nothing else. Turning it off doesn't hide a view already on
// screen, and hiding works whatever its state.
TEST_F(SideBannerAdsTest, SwitchOffCreatesNoViewAndLeavesAVisibleOneVisible) {
    FirebaseInit::adShow_mrecBanner() = false;
    banner->ShowBannerMRECT();
    EXPECT_TRUE(net().views.empty());
    FirebaseInit::adShow_mrecBanner() = true;
    banner->ShowBannerMRECT();
    FirebaseInit::adShow_mrecBanner() = false;
    banner->ShowBannerMRECT();
    EXPECT_TRUE(net().views[0]->visible);
    banner->HideBannerMRECT();
    EXPECT_FALSE(net().views[0]->visible);
}

// The first controller outlives the scene load and the newcomer removes itself. That removal must
// leave the first one's view alone, so hiding and showing again still uses the single view.
TEST_F(SideBannerAdsTest, SecondControllerDestroysItselfAndTheFirstKeepsItsView) {
    banner->ShowBannerMRECT();
    world.scenes().add("Game", [](Scene& s) { s.createObject("Banners2").addComponent<SideBannerAds>(); });
    world.scenes().load("Game");
    world.frames(2, kStep);
    EXPECT_EQ(SideBannerAds::Instance().get(), banner);
    EXPECT_EQ(world.findFirst<SideBannerAds>(), banner);
    ASSERT_NE(banner->bannerAdView, nullptr);
    EXPECT_FALSE(net().views[0]->destroyed);
    banner->HideBannerMRECT();
    banner->ShowBannerMRECT();
    EXPECT_EQ(net().views.size(), 1u);
}

TEST_F(SideBannerAdsTest, EmptyBannerIdTakesTheSettingsAdUnit) {
    // Cleared after the controller has started, so the fallback to the settings is decided when
    // the view is created.
    banner->bannerId.clear();
    banner->ShowBannerMRECT();
    EXPECT_EQ(net().views[0]->adUnitId, "test-mrec");
}

}  // namespace
