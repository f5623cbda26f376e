// What a player sees of the desktop ad and review stand-ins, read from their screen models.

#include <gtest/gtest.h>

#include "platform/appservices/service_setup.h"
#include "platform/core/engine.h"
#include "services/InAppReviewHandling.h"
#include "services/SideBannerAds.h"
#include "support/temp_folder.h"

using namespace sb;

namespace {

// A world with the desktop services installed and a menu scene holding the banner and review
// components, already running when a test body starts. Tests act through the services or
// components, move the world's clock on, and read the result from the screen models.
class DesktopAdsTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60;
    // Static because the constructor calls it while the members are still being initialised.
    static DesktopServicesOptions options(const std::filesystem::path& data, bool headless) {
        DesktopServicesOptions o;
        o.contentFolder = STUNTBIKE_SOURCE_DIR "/content";
        o.dataFolder = data;
        o.headless = headless;
        return o;
    }
    // The services go in before the scene that uses them is loaded. The two frames at the end
    // bring the menu up, so that tests can reach its components through their instance calls.
    explicit DesktopAdsTest(bool headless = false) : services(installDesktopServices(world, options(data.path(), headless))) {
        world.scenes().add("Menu", [](Scene& s) {
            s.createObject("Banners").addComponent<SideBannerAds>();
            s.createObject("Review").addComponent<InAppReviewHandling>();
        });
        // This saved game has ridden before: the pacing's first-ride rule holds nothing back.
        world.prefs().setInt(FullScreenAdPacing::kFirstRideKey, 1);
        world.scenes().load("Menu");
        world.frames(2, kStep);
    }
    AdScreen& screen() { return *services.adScreen; }
    double now() const { return world.realTime(); }

    // The order of these members matters: `services` is initialised from `data` and `world`, so
    // both must be declared before it.
    sbtest::TempFolder data;
    World world;
    DesktopServices services;
    CapturedLog log;
};

TEST_F(DesktopAdsTest, InterstitialHasACountdownBeforeItsCloseControl) {
    AdMediation& ads = *services.mediation;
    EXPECT_FALSE(ads.isInterstitialAvailable());  // not initialised
    ads.initialise();
    world.advance(0.5, kStep);
    EXPECT_FALSE(ads.isInterstitialAvailable());  // still loading
    world.advance(0.6, kStep);
    ASSERT_TRUE(ads.isInterstitialAvailable());
    ads.showInterstitial(Advertiser::AdNetwork);
    ASSERT_TRUE(screen().fullScreenShowing());
    EXPECT_EQ(screen().fullScreen()->kind, FullScreenAdKind::Interstitial);
    EXPECT_EQ(screen().fullScreen()->network, "AdNetwork");
    EXPECT_FALSE(ads.isInterstitialAvailable());
    world.advance(1.0, kStep);
    EXPECT_NEAR(screen().countdown(now()), 2.0, 0.05);
    // A press during the countdown is refused and leaves the ad up.
    EXPECT_FALSE(screen().pressClose(now()));
    world.advance(2.1, kStep);
    EXPECT_TRUE(screen().canClose(now()));
    EXPECT_TRUE(screen().pressClose(now()));
    EXPECT_FALSE(screen().fullScreenShowing());
    // The next one loaded meanwhile, but comes only once the pacing's gap has passed.
    EXPECT_FALSE(ads.isInterstitialAvailable());
    // The long wait runs in coarse steps: a gap of 180 seconds takes 720 frames of 0.25 seconds,
    // where kStep would need 10800.
    world.advance(services.adPacing->rules().secondsBetween, 0.25);
    EXPECT_TRUE(ads.isInterstitialAvailable());
}

// Two videos are shown, one closed early and one watched through, and each end is noted in order.
// Comparing the whole list also proves that the callback runs exactly once for each video.
TEST_F(DesktopAdsTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    AdMediation& ads = *services.mediation;
    ads.initialise();
    world.advance(1.1, kStep);
    std::vector<std::pair<bool, std::string>> ends;
    auto record = [&](bool completed, const std::string& network) { ends.emplace_back(completed, network); };

    ads.showRewardedVideo(record);
    world.advance(3.0, kStep);
    // If progress runs evenly, these bounds at 3 seconds mean a video of 6 to 10 seconds; a length
    // of 8 would give 0.375.
    EXPECT_GT(screen().progress(now()), 0.3);
    EXPECT_LT(screen().progress(now()), 0.5);
    EXPECT_TRUE(screen().pressClose(now()));  // closed early
    // Gives the next video time to load. The pacing's wait after a rewarded video does not hold
    // back another rewarded one.
    world.advance(1.1, kStep);
    ads.showRewardedVideo(record);
    world.advance(8.1, kStep);
    EXPECT_DOUBLE_EQ(screen().progress(now()), 1.0);
    EXPECT_TRUE(screen().fullScreenShowing());  // stays until the player closes it
    screen().pressClose(now());
    EXPECT_EQ(ends, (std::vector<std::pair<bool, std::string>>{{false, "AdNetwork"}, {true, "AdNetwork"}}));
}

// Visible banners and existing banners are counted separately: the scene change hides the banner
// without losing it, and asking again shows that one instead of adding a second.
TEST_F(DesktopAdsTest, TheTopRightBannerGoesWithTheSceneThatAskedForIt) {
    world.scenes().add("Ride", [](Scene&) {});
    services.mediation->showBanner(BannerPosition::TOPRIGHT, BannerType::Banner);
    world.frame(kStep);
    EXPECT_EQ(screen().visibleBanners().size(), 1u);
    world.scenes().load("Ride");
    world.frames(2, kStep);
    EXPECT_TRUE(screen().visibleBanners().empty());  // the ride never asked for one
    services.mediation->showBanner(BannerPosition::TOPRIGHT, BannerType::Banner);
    world.frame(kStep);
    EXPECT_EQ(screen().visibleBanners().size(), 1u);
    EXPECT_EQ(screen().banners().size(), 1u);  // the same banner, shown again
}

// The standard banner shows at once, while the medium rectangle needs up to 0.6 seconds to load.
// Once loaded it can be hidden and shown again without another wait, as the last lines check with
// no frame between them.
TEST_F(DesktopAdsTest, BannersSitInTheirCornersWithTheirSizes) {
    services.mediation->showBanner(BannerPosition::TOPRIGHT, BannerType::Banner);
    SideBannerAds::Instance()->ShowBannerMRECT();
    EXPECT_EQ(screen().visibleBanners().size(), 1u);  // the medium rectangle is still loading
    world.advance(0.6, kStep);
    auto shown = screen().visibleBanners();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].position, BannerPosition::TOPRIGHT);
    EXPECT_EQ(shown[0].size, kStandardBannerSize);
    EXPECT_EQ(shown[1].position, BannerPosition::BOTTOMLEFTRECT);
    EXPECT_EQ(shown[1].size, kMediumRectangleSize);
    EXPECT_EQ(shown[1].adUnitId, services.settings->mediumRectangleAdUnit);
    SideBannerAds::Instance()->HideBannerMRECT();
    EXPECT_EQ(screen().visibleBanners().size(), 1u);
    SideBannerAds::Instance()->ShowBannerMRECT();
    EXPECT_EQ(screen().visibleBanners().size(), 2u);
}

TEST_F(DesktopAdsTest, EmptyAdUnitFailsTheMediumRectangleLoad) {
    // Cleared after the services were installed, which works because the ad unit is read when the
    // banner is asked for.
    services.settings->mediumRectangleAdUnit.clear();
    SideBannerAds::Instance()->ShowBannerMRECT();
    world.advance(0.6, kStep);
    EXPECT_TRUE(log.containsInfo("Admob Banner -> Load error string: Ad unit identifier is empty."));
    EXPECT_EQ(SideBannerAds::Instance()->bannerAdView, nullptr);
    EXPECT_TRUE(screen().banners().empty());
}

// The app-open ad loads without initialise() being called on the mediation. The second call while
// the ad is up must do nothing, so the count of ads shown stays at 1.
TEST_F(DesktopAdsTest, AppOpenAdOnceLoadedAndOneAtATime) {
    AppOpenAdHolder& holder = services.network->appOpenAds();
    EXPECT_FALSE(holder.hasLoadedAd());
    world.advance(1.1, kStep);
    ASSERT_TRUE(holder.hasLoadedAd());
    holder.showIfAvailable();
    holder.showIfAvailable();
    EXPECT_EQ(screen().fullScreenAdsShown(), 1);
    EXPECT_EQ(screen().fullScreen()->kind, FullScreenAdKind::AppOpen);
    world.advance(1.1, kStep);
    EXPECT_TRUE(screen().pressClose(now()));
}

// Follows the review from request to submission. Four of the five stars are chosen, so the
// recorded number is seen to be the player's choice and not the maximum.
TEST_F(DesktopAdsTest, ReviewDialogWithFiveStars) {
    InAppReviewHandling& review = *InAppReviewHandling::instance();
    review.RateUSINAPP();
    world.frames(2, kStep);
    // A reference to the live state, so the later check of `open` sees the dialog close.
    const ReviewDialogState& dialog = services.review->dialog();
    ASSERT_TRUE(dialog.open);
    EXPECT_EQ(ReviewDialogState::kStars, 5);
    ASSERT_TRUE(review._playReviewInfo.has_value());
    // A refused submission must leave the dialog open, or the second attempt below could not
    // succeed.
    EXPECT_FALSE(services.review->submit());  // no stars chosen yet
    services.review->chooseStars(4);
    EXPECT_TRUE(services.review->submit());
    world.frames(2, kStep);
    EXPECT_FALSE(dialog.open);
    EXPECT_FALSE(review._playReviewInfo.has_value());
    EXPECT_EQ(services.review->submitted(), std::vector<int>{4});
}

// The same fixture with the headless option set, under which nobody is there to press close.
class HeadlessDesktopAdsTest : public DesktopAdsTest {
protected:
    HeadlessDesktopAdsTest() : DesktopAdsTest(true) {}
};

// Nothing here presses a control: the video and the dialog have to end on the clock alone.
TEST_F(HeadlessDesktopAdsTest, FullScreenAdsAndDialogsEndByThemselves) {
    services.mediation->initialise();
    world.advance(1.1, kStep);
    // Starts false, so it turns true only if the callback ran and reported a completed video.
    bool paid = false;
    services.mediation->showRewardedVideo([&](bool completed, const std::string&) { paid = completed; });
    world.advance(8.2, kStep);
    EXPECT_TRUE(paid);
    EXPECT_FALSE(screen().fullScreenShowing());

    InAppReviewHandling::instance()->RateUSINAPP();
    // The dialog must still open when headless; it closes by itself within the 2.1 seconds that
    // follow, and the review information goes with it.
    world.frames(2, kStep);
    EXPECT_TRUE(services.review->dialog().open);
    world.advance(2.1, kStep);
    EXPECT_FALSE(services.review->dialog().open);
    EXPECT_FALSE(InAppReviewHandling::instance()->_playReviewInfo.has_value());
}

}  // namespace
