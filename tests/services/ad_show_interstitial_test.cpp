#include "services/AdShowInterstitial.h"

#include "services/AdsInitializer.h"
#include "services/SideBannerAds.h"
#include "services_fixture.h"

using namespace sb;

namespace {

class AdShowInterstitialTest : public sbtest::ServicesTest {
protected:
    void SetUp() override {
        loadScene("Menu", [](Scene& s) {
            s.createObject("Banners").addComponent<SideBannerAds>();
            s.createObject("Ads").addComponent<AdsInitializer>();
            SceneObject& holder = s.createObject("Interstitials");
            SceneObject& panel = s.createObject("AdShowPanel");
            SceneObject& panelOpen = s.createObject("AdShowPanelOpen");
            // Both panels start switched off, so one found on was opened by the call under test.
            panel.setSwitchedOn(false);
            panelOpen.setSwitchedOn(false);
            auto& c = holder.addComponent<AdShowInterstitial>();
            c.adShowPanel = &panel;
            c.adShowPanelopen = &panelOpen;
        });
        ads = AdShowInterstitial::instance().get();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use ads
        // without checking it.
        ASSERT_NE(ads, nullptr);
    }
    AdShowInterstitial* ads = nullptr;
};

TEST_F(AdShowInterstitialTest, InitialiserStartsThePackageAtWake) {
    EXPECT_TRUE(services.mediation->initialised);
    EXPECT_EQ(services.mediation->calls.count("initialise"), 1);
}

TEST_F(AdShowInterstitialTest, PanelThenInterstitialThenMediumRectangle) {
    ads->Show_Interstitial(true);
    EXPECT_TRUE(ads->adShowPanel->switchedOn());
    // At 0.75 s the panel's delay is still running and at 0.85 s it is over, which leaves a little
    // room for the size of a step.
    world.advance(0.75, kStep);
    EXPECT_FALSE(services.mediation->calls.has("showInterstitial"));
    world.advance(0.1, kStep);
    EXPECT_FALSE(ads->adShowPanel->switchedOn());
    EXPECT_EQ(services.mediation->calls.all().back(), "showInterstitial");  // the package's own choice
    EXPECT_EQ(services.network->views.size(), 1u);
}

TEST_F(AdShowInterstitialTest, NoInterstitialFallsBackToTheMediumRectangleOnlyWhenAsked) {
    services.mediation->interstitialReady = false;
    ads->Show_Interstitial(false);
    world.advance(1.0, kStep);
    EXPECT_FALSE(ads->adShowPanel->switchedOn());
    EXPECT_TRUE(services.network->views.empty());

    // With no interstitial ready, the rectangle appears at once and no panel opens. The second
    // advance makes sure that no interstitial follows late.
    ads->Show_Interstitial(true);
    EXPECT_FALSE(ads->adShowPanel->switchedOn());
    EXPECT_EQ(services.network->views.size(), 1u);
    world.advance(1.0, kStep);
    EXPECT_FALSE(services.mediation->calls.has("showInterstitial"));
}

TEST_F(AdShowInterstitialTest, SurvivesSceneLoadsAndStaysRegistered) {
    world.scenes().add("Other", [](Scene& s) { s.createObject("Nothing"); });
    world.scenes().load("Other");
    world.frames(2, kStep);
    // The pointer taken before the load must still be the registered one, and the delayed show
    // must still run to its end in the new scene.
    EXPECT_EQ(AdShowInterstitial::instance().get(), ads);
    ads->Show_Interstitial(false);
    world.advance(1.0, kStep);
    EXPECT_EQ(services.mediation->calls.count("showInterstitial"), 1);
}

TEST_F(AdShowInterstitialTest, AppOpenOnlyWhenLoaded) {
    ads->Show_Appopen();
    EXPECT_FALSE(ads->adShowPanelopen->switchedOn());
    EXPECT_FALSE(services.network->calls.has("showAppOpenIfAvailable"));

    services.network->appOpenLoaded = true;
    ads->Show_Appopen();
    EXPECT_TRUE(ads->adShowPanelopen->switchedOn());
    EXPECT_EQ(services.network->appOpenShows, 1);
    world.advance(1.4, kStep);
    EXPECT_TRUE(ads->adShowPanelopen->switchedOn());
    // The panel is still open after 1.4 s and closes within the next 0.2 s although game time
    // stands still, so its delay must run on unscaled time.
    world.setTimeScale(0);
    world.advance(0.2, kStep);
    EXPECT_FALSE(ads->adShowPanelopen->switchedOn());
}

}  // namespace
