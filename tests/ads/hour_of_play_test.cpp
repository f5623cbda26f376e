// An hour of play on the desktop ad package, under the shipped remote configuration and under
// the one that turns every placement on. The placements ask as the game's own do (through the
// real overlay, notice, banner and rewarded-video code, each guarded by its switch as its
// caller guards it); the package's pacing decides what fills. The hour runs on the world's
// stepped clock, so it takes a moment.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>

#include "platform/appservices/service_setup.h"
#include "platform/appservices/task_queues.h"
#include "platform/core/engine.h"
#include "services/AdPlacements.h"
#include "services/AdShowInterstitial.h"
#include "services/AdsBlackImage.h"
#include "services/AdsInitializer.h"
#include "services/FirebaseInit.h"
#include "services/RewardedVideo.h"
#include "services/SideBannerAds.h"
#include "support/temp_folder.h"

using namespace sb;

namespace {

constexpr double kStep = 0.1;

struct ShownAd {
    FullScreenAdKind kind;
    double at;
    bool overARide;
};

class HourOfPlay {
public:
    explicit HourOfPlay(const std::string& remoteSource) : services(installDesktopServices(world, options(remoteSource))) {
        world.scenes().add("Splash", [](Scene& s) { s.createObject("Firebase").addComponent<FirebaseInit>(); });
        auto placements = [](Scene& s) {
            s.createObject("Ads").addComponent<AdsInitializer>();
            s.createObject("Overlay").addComponent<AdsBlackImage>();
            s.createObject("Notice").addComponent<AdShowInterstitial>();
            s.createObject("Banners").addComponent<SideBannerAds>();
        };
        world.scenes().add("Menu", placements);
        world.scenes().add("Ride", placements);
        // A first start of a new saved game: the splash reads what this device holds (the
        // in-app defaults), and its fetch becomes the configuration the menu's reading reads.
        world.scenes().load("Splash");
        world.frames(2, kStep);
        taskQueuesOf(world)->waitForWorker();
        world.frames(3, kStep);
        world.scenes().load("Splash");
        world.frames(2, kStep);
        taskQueuesOf(world)->waitForWorker();
        world.frames(3, kStep);
    }

    // The scripted hour: rides one after another, each from the menu through the level list and
    // the loading screen to its end and back, with a pause in every ride, a loss in every third,
    // a doubled reward in every second win and a locked level opened by a video every fourth.
    void play(double hour) {
        splash();
        for (int ride = 0; world.realTime() < hour; ++ride) {
            menu(ride);
            riding(ride);
        }
    }

    int shown(FullScreenAdKind kind) const {
        int n = 0;
        for (auto& a : ads) n += a.kind == kind;
        return n;
    }
    int unasked() const { return shown(FullScreenAdKind::Interstitial) + shown(FullScreenAdKind::AppOpen); }
    std::string timeline() const {
        std::string out;
        for (auto& a : ads) out += fmt::format("{} at {:.1f} s{}\n", fullScreenAdKindName(a.kind), a.at, a.overARide ? " over a ride" : "");
        return out;
    }

    sbtest::TempFolder data;
    World world;
    DesktopServices services;
    bool inRide = false;
    std::optional<double> firstRideAt;
    std::vector<ShownAd> ads;
    std::vector<double> rewardedClosedAt;
    double bannerSeconds = 0, bannerSecondsInRides = 0;
    int asks = 0;           // placements that asked for a full-screen ad (their switch on)
    int videosOffered = 0;  // rewarded videos the player chose

private:
    DesktopServicesOptions options(const std::string& source) {
        DesktopServicesOptions o;
        o.contentFolder = STUNTBIKE_SOURCE_DIR "/content";
        o.dataFolder = data.path();
        o.headless = true;
        o.remoteConfigSource = source;
        o.play.rideRunning = [this] { return inRide && world.timeScale() > 0; };
        o.play.savedGame = [this] { return &world.prefs(); };
        return o;
    }

    // Steps the world and notes every full-screen ad as it comes up, and the banners' time.
    void wait(double seconds) {
        double until = world.realTime() + seconds;
        note();
        while (world.realTime() < until - 1e-9) {
            world.frame(kStep);
            note();
            if (!services.adScreen->visibleBanners().empty()) {
                bannerSeconds += kStep;
                if (inRide) bannerSecondsInRides += kStep;
            }
        }
    }
    void note() {
        const AdScreen& screen = *services.adScreen;
        bool showing = screen.fullScreenShowing();
        if (screen.fullScreenAdsShown() > seen_) {
            seen_ = screen.fullScreenAdsShown();
            ads.push_back({screen.fullScreen()->kind, world.realTime(), inRide && world.timeScale() > 0});
        }
        if (wasShowing_ && !showing && ads.back().kind == FullScreenAdKind::RewardedVideo) rewardedClosedAt.push_back(world.realTime());
        wasShowing_ = showing;
    }
    int seen_ = 0;
    bool wasShowing_ = false;

    void askOverlay(bool mrec, bool on) {
        asks += on;
        AdsBlackImage::ShowAdsOnInstance(mrec, on);
    }

    void offerVideo() {
        ++videosOffered;
        ASSERT_EQ(OfferRewardedVideo(*AdsBlackImage::instance(), RewardedVideoOffer{}), RewardedOfferResult::Shown);
        wait(9);  // the video runs to its end
    }

    void splash() {
        wait(9.5);
        if (FirebaseInit::adShow_openApp()) {
            ++asks;
            ShowAppOpenAd(world);
        }
        wait(2);
    }

    void menu(int ride) {
        world.scenes().load("Menu");
        wait(1);
        if (FirebaseInit::adShow_banner()) ShowTopRightBanner(world);
        wait(12);  // the garage
        askOverlay(false, FirebaseInit::adShow_levelSelection());
        wait(6);
        if (ride % 4 == 3) offerVideo();  // a locked level, played once after a video
        wait(2.5);                        // the loading screen, at 0.9 of its load
        if (FirebaseInit::adShow_loadingScreen()) {
            ++asks;
            AdShowInterstitial::instance()->Show_Interstitial(false);
        }
        wait(4);
    }

    void riding(int ride) {
        world.scenes().load("Ride");
        world.frames(1, kStep);
        if (FirebaseInit::adShow_banner()) ShowTopRightBanner(world);
        inRide = true;
        if (!firstRideAt) firstRideAt = world.realTime();
        wait(45);
        askOverlay(true, FirebaseInit::adShow_pause());  // asked just before the world stands still
        world.setTimeScale(0);
        wait(8);
        world.setTimeScale(1);
        wait(55);
        inRide = false;
        bool lost = ride % 3 == 2;
        wait(5);  // the result panel comes
        askOverlay(true, lost ? FirebaseInit::adShow_levelFail() : FirebaseInit::adShow_levelComplete());
        wait(4);
        if (!lost && ride % 2 == 0) offerVideo();  // the doubled reward
        if (lost && FirebaseInit::adShow_backToMM()) {
            ++asks;
            ShowInterstitialNow(world);  // home from the loss panel
        }
        wait(2);
    }
};

constexpr double kHour = 3600;

TEST(HourOfPlay, TheShippedConfigurationShowsOnlyTheVideosThePlayerChose) {
    HourOfPlay hour(STUNTBIKE_SOURCE_DIR "/content/settings/remote_config.json");
    hour.play(kHour);
    EXPECT_EQ(hour.unasked(), 0) << hour.timeline();
    EXPECT_EQ(hour.asks, 0);
    EXPECT_DOUBLE_EQ(hour.bannerSeconds, 0);
    EXPECT_GT(hour.videosOffered, 10);
    EXPECT_EQ(hour.shown(FullScreenAdKind::RewardedVideo), hour.videosOffered);
}

TEST(HourOfPlay, EveryPlacementOnIsPacedAsANetworkPacesIt) {
    HourOfPlay hour(STUNTBIKE_SOURCE_DIR "/content/settings/remote_config_all_placements.json");
    hour.play(kHour);
    const AdPacingRules& rules = hour.services.adPacing->rules();
    SCOPED_TRACE(hour.timeline());

    EXPECT_EQ(hour.shown(FullScreenAdKind::RewardedVideo), hour.videosOffered);
    // Asked for far more often than shown: at most one in every three minutes of the hour.
    EXPECT_GT(hour.asks, 3 * hour.unasked());
    EXPECT_LE(hour.unasked(), int(kHour / rules.secondsBetween));
    EXPECT_GE(hour.unasked(), 8);

    ASSERT_TRUE(hour.firstRideAt);
    std::optional<double> last;
    for (const ShownAd& ad : hour.ads) {
        if (ad.kind == FullScreenAdKind::RewardedVideo) continue;
        EXPECT_FALSE(ad.overARide) << "at " << ad.at;
        EXPECT_GT(ad.at, *hour.firstRideAt) << "before the first ride of a new saved game";
        if (last) {
            EXPECT_GE(ad.at - *last, rules.secondsBetween - 1e-6) << "at " << ad.at;
        }
        for (double closed : hour.rewardedClosedAt)
            EXPECT_FALSE(ad.at >= closed && ad.at - closed < rules.secondsAfterRewarded)
                << "at " << ad.at << ", video closed at " << closed;
        last = ad.at;
    }
    // The banner is on in this configuration, in the menus and in the rides.
    EXPECT_GT(hour.bannerSecondsInRides, 0);
}

}  // namespace
