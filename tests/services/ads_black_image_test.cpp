/*
 * Drives the overlay's ShowAds(mrec, panel) against scripted ad services in simulated time. The
 * fixture builds a scene with a banner controller, an overlay object and the switched-off image it
 * controls. Most tests call ShowAds, advance the world in kStep frames, then read the recorded
 * mediation calls, the network's views and the image's state. The last test runs in a bare world
 * and reads the log instead.
 */
#include "services/AdsBlackImage.h"

#include "services/SideBannerAds.h"
#include "services_fixture.h"

using namespace sb;

namespace {

class AdsBlackImageTest : public sbtest::ServicesTest {
protected:
    // The image starts switched off, so finding it on in a test means that ShowAds turned it on. A
    // failed assertion here returns before the null overlay would be dereferenced.
    void SetUp() override {
        loadScene("Menu", [](Scene& s) {
            s.createObject("Banners").addComponent<SideBannerAds>();
            SceneObject& holder = s.createObject("Overlay");
            SceneObject& black = s.createObject("BlackImage", &holder);
            black.setSwitchedOn(false);
            holder.addComponent<AdsBlackImage>().blackimg = &black;
        });
        overlay = AdsBlackImage::instance().get();
        ASSERT_NE(overlay, nullptr);
        black = overlay->blackimg.get();
    }
    AdsBlackImage* overlay = nullptr;
    SceneObject* black = nullptr;
};

TEST_F(AdsBlackImageTest, ShowAdsTable) {
    struct Case {
        bool ready, mrec, panel;
        bool overlayShown;
        int interstitials;
        int mrecViews;
    };
    // All eight combinations. With panel set, ready decides everything, the medium rectangle
    // included; with panel clear, ready is ignored and mrec alone decides.
    const Case cases[] = {
        {true, true, true, true, 1, 1},                                      // overlay, then the medium rectangle and the interstitial
        {false, true, true, false, 0, 0},                                    // nothing at all, not even the medium rectangle
        {true, true, false, false, 0, 1},                                    // only the medium rectangle
        {false, true, false, false, 0, 1}, {true, false, true, true, 1, 0},  // overlay and interstitial, no medium rectangle
        {false, false, true, false, 0, 0}, {true, false, false, false, 0, 0}, {false, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ready " << c.ready << " mrec " << c.mrec << " panel " << c.panel);
        // The controller reuses a view it still holds, so without this reset a later row with mrec
        // would create none and count 0 instead of 1.
        if (SideBannerAds::Instance()) SideBannerAds::Instance()->bannerAdView.reset();
        services.network->views.clear();
        services.mediation->calls.clear();
        services.mediation->interstitialsShown = 0;
        services.mediation->interstitialReady = c.ready;

        overlay->ShowAds(c.mrec, c.panel);
        // Sampled before time moves, because the overlay comes on inside the call and is off again
        // after the one second below.
        bool sawOverlay = black->switchedOn();
        world.advance(1.0, kStep);

        EXPECT_EQ(sawOverlay, c.overlayShown);
        EXPECT_FALSE(black->switchedOn());
        EXPECT_EQ(services.mediation->calls.count("showInterstitial"), c.interstitials);
        EXPECT_EQ(static_cast<int>(services.network->views.size()), c.mrecViews);
    }
}

// Timeline from the call: nothing is requested by 0.75 s, both ads are by 0.85 s with the image
// still covering the screen, and the image is off by 1.0 s.
TEST_F(AdsBlackImageTest, OverlayTimesOnRealClockAndRequestsTheAdNetwork) {
    overlay->ShowAds(true, true);
    EXPECT_TRUE(black->switchedOn());
    world.advance(0.75, kStep);
    EXPECT_TRUE(services.network->views.empty());
    EXPECT_FALSE(services.mediation->calls.has("showInterstitial"));
    world.advance(0.1, kStep);
    auto calls = services.mediation->calls.all();
    EXPECT_EQ(calls.back(), "showInterstitial(AdNetwork)");
    ASSERT_EQ(services.network->views.size(), 1u);  // the medium rectangle came first
    EXPECT_TRUE(black->switchedOn());
    world.advance(0.15, kStep);
    EXPECT_FALSE(black->switchedOn());
}

// Waits that followed scaled time would never end here, leaving the image on and the interstitial
// unrequested.
TEST_F(AdsBlackImageTest, WaitsEndAtTimeScaleZero) {
    overlay->ShowAds(true, true);
    world.setTimeScale(0);  // the pause placement stops time right after asking
    world.advance(1.0, kStep);
    EXPECT_EQ(services.mediation->calls.count("showInterstitial"), 1);
    EXPECT_FALSE(black->switchedOn());
}

TEST_F(AdsBlackImageTest, DestroyedOverlayRequestsNothing) {
    overlay->ShowAds(true, true);
    // Still inside the first wait, so the routine must stop with its object before it reaches
    // either request.
    world.advance(0.4, kStep);
    world.destroy(overlay->object());
    world.advance(1.0, kStep);
    EXPECT_FALSE(services.mediation->calls.has("showInterstitial"));
    EXPECT_TRUE(services.network->views.empty());
}

TEST_F(AdsBlackImageTest, EveryPassingCallStartsItsOwnRoutine) {
    overlay->ShowAds(false, true);
    world.advance(0.4, kStep);
    // The first routine is still waiting at 0.4 s. Ignoring this call or restarting the wait would
    // give one interstitial, not two.
    overlay->ShowAds(false, true);
    world.advance(1.5, kStep);
    EXPECT_EQ(services.mediation->calls.count("showInterstitial"), 2);
}

TEST_F(AdsBlackImageTest, SecondOverlayDestroysItselfWhileTheFirstLives) {
    SceneObject& second = world.createObject("Overlay2");
    second.addComponent<AdsBlackImage>();
    // A reference that tests false once its object is destroyed; the plain C++ reference can't be
    // used after that.
    ObjectRef secondRef(&second);
    world.frames(2, kStep);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AdsBlackImage::instance().get(), overlay);
}

// No scripted services are installed, so the static entry point has to cope with both ad paths
// lacking their service.
TEST(AdsBlackImageAlone, RunWithoutAdServicesSkipsWithAnInfoLine) {
    World world;
    CapturedLog log;
    world.scenes().add("Solo", [](Scene& s) { s.createObject("Overlay").addComponent<AdsBlackImage>(); });
    world.scenes().load("Solo");
    world.frames(2);
    AdsBlackImage::ShowAdsOnInstance(true, true);
    AdsBlackImage::ShowAdsOnInstance(true, false);
    world.advance(1.0);
    EXPECT_TRUE(log.containsInfo("No ad mediation package in this run; skipped the interstitial"));
    EXPECT_TRUE(log.containsInfo("No medium-rectangle controller in this run; skipped showing the banner"));
}

}  // namespace
