// Presses on the stand-ins' screens: the test ad's close control after its countdown, the
// review dialog's stars and buttons; while they are up the game gets no press.
#include <gtest/gtest.h>

#include "desktop/service_screens/service_screen_input.h"
#include "desktop/service_screens/service_screen_layout.h"
#include "platform/ads/ad_screen.h"
#include "platform/core/engine.h"
#include "platform/review/desktop_review.h"

using namespace sb;

namespace {

class ServiceScreens : public ::testing::Test {
protected:
    World world;
    app::UiCanvas canvas = app::UiCanvas::forWindow(1280, 720);
    std::shared_ptr<AdScreen> ads = std::make_shared<AdScreen>();
    // The review reads the world's clock, not the machine's, so time in it passes as the test
    // moves the world on.
    std::shared_ptr<DesktopStoreReview> review = std::make_shared<DesktopStoreReview>([this] { return world.realTime(); });

    void SetUp() override {
        world.provide(ads);
        world.provide(review);
        world.scenes().add("T", [](Scene&) {});
        world.scenes().load("T");
        world.frame(1.0 / 60);
    }
    // Releases the pointer at the middle of the box and tells whether a service screen took the
    // press. Boxes count height from the bottom and the pointer from the top, hence the flip: the
    // box {600, 300, 10, 10} is pressed at (605, 415).
    bool tap(const app::Box& box) {
        PointerState s;
        s.position = {box.x + box.width / 2, 720 - (box.y + box.height / 2)};
        s.wentUp = true;
        return app::servicePointer(world, canvas, s);
    }
};

TEST_F(ServiceScreens, AnInterstitialClosesOnlyAfterItsCountdown) {
    bool closed = false, watched = false;
    double now = world.realTime();
    ads->open({FullScreenAdKind::Interstitial, "TestNetwork", now, now + 3, 0, {}}, [&](bool w) {
        closed = true;
        watched = w;
    });
    auto layout = app::FullScreenAdLayout::of(canvas.box);
    EXPECT_TRUE(tap({600, 300, 10, 10}));  // anywhere: taken from the game
    EXPECT_TRUE(tap(layout.close));
    EXPECT_FALSE(closed);  // still counting down
    world.advance(3.1);
    EXPECT_TRUE(tap(layout.close));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(watched);
    EXPECT_FALSE(tap(layout.close));  // gone: presses reach the game again
}

TEST_F(ServiceScreens, EscapeLeavesARewardedVideoEarlyWithoutTheReward) {
    bool watched = true;
    double now = world.realTime();
    ads->open({FullScreenAdKind::RewardedVideo, "TestNetwork", now, now, 10, {}}, [&](bool w) { watched = w; });
    world.advance(2);
    EXPECT_TRUE(app::serviceEscape(world));
    EXPECT_FALSE(watched);
    EXPECT_FALSE(app::serviceEscape(world));
}

TEST_F(ServiceScreens, TheReviewDialogTakesStarsThenSubmits) {
    auto client = review->createClient();
    auto request = client->requestReviewFlow();
    review->tick();
    // The ticket is there only after the tick, and it is dereferenced next, so the test has to
    // stop here without one.
    ASSERT_TRUE(request->ticket());
    client->launchReviewFlow(*request->ticket());
    ASSERT_TRUE(review->dialog().open);
    auto layout = app::ReviewDialogLayout::of(canvas.box);
    // The dialog takes the press even though it does nothing with it; otherwise it would fall
    // through to the game.
    EXPECT_TRUE(tap(layout.submit));  // no stars yet: nothing to submit
    EXPECT_TRUE(review->dialog().open);
    // The stars are indexed from 0, so index 3 is the fourth star and gives a rating of 4.
    EXPECT_TRUE(tap(layout.stars[3]));
    EXPECT_EQ(review->dialog().stars, 4);
    EXPECT_TRUE(tap(layout.submit));
    EXPECT_FALSE(review->dialog().open);
    EXPECT_EQ(review->submitted(), std::vector<int>{4});
}

TEST_F(ServiceScreens, BannersSitInTheirCornersOfAnyCanvas) {
    // Wider than the 1280 of the fixture, so a banner placed for a fixed width would miss the
    // right edge and the middle.
    app::Box wide{0, 0, 1600, 720};
    auto topRight = app::bannerBox(wide, BannerPosition::TOPRIGHT, kStandardBannerSize);
    EXPECT_FLOAT_EQ(topRight.x + topRight.width, 1600);
    // Height grows upwards, so the top edge of the banner meets 720 and a bottom banner starts at
    // 0.
    EXPECT_FLOAT_EQ(topRight.y + topRight.height, 720);
    auto mrec = app::bannerBox(wide, BannerPosition::BOTTOMLEFTRECT, kMediumRectangleSize);
    EXPECT_FLOAT_EQ(mrec.x, 0);
    EXPECT_FLOAT_EQ(mrec.y, 0);
    EXPECT_FLOAT_EQ(mrec.width, 300);
    auto bottom = app::bannerBox(wide, BannerPosition::BOTTOM, kStandardBannerSize);
    EXPECT_FLOAT_EQ(bottom.x + bottom.width / 2, 800);
}

}  // namespace
