/*
 * Paints the state of the ad service onto the 2D frame through two separate painters, so that
 * other overlays can be painted between the banners and the full-screen ad. Neither painter keeps
 * state: each asks the world for the service on every paint and draws nothing when it is absent.
 * The full-screen path passes one reading of the real time to progress, countdown and close
 * control, so they agree within a frame.
 */
#include "desktop/render/overlays/ad_painter.h"

#include <cmath>
#include <fmt/format.h>

#include "desktop/service_screens/service_screen_layout.h"
#include "platform/ads/ad_screen.h"

namespace app {

namespace {

void banner(UiFrame& f, const sb::BannerOnScreen& b) {
    Box box = bannerBox(f.canvas.box, b.position, b.size);
    f.fill(box, {0.97f, 0.97f, 0.95f, 1});
    f.fill({box.x, box.y, 4, box.height}, {0.2f, 0.55f, 0.95f, 1});
    // The text follows the ad's nominal height, not the box's: a 320x50 banner gets size 18 with
    // its id at 12.6, a 300x250 one gets 26 and 18.2.
    bool tall = b.size.height > 100;
    float size = tall ? 26 : 18;
    f.text(fmt::format("Test Ad  {}x{}", b.size.width, b.size.height), {box.x, box.y + box.height / 2, box.width, box.height / 2}, size,
           {0.15f, 0.15f, 0.2f, 1}, true);
    f.text(b.adUnitId.empty() ? std::string("banner") : b.adUnitId, {box.x, box.y, box.width, box.height / 2}, size * 0.7f,
           {0.35f, 0.35f, 0.4f, 1});
}

// The reward's bar and its countdown, along the bottom.
void rewardProgress(UiFrame& f, const sb::AdScreen& ads, const FullScreenAdLayout& l, const Box& countdown, double now) {
    // The ad pointer is used unchecked, so this may run only while a full-screen ad is showing.
    const sb::FullScreenAd& ad = *ads.fullScreen();
    double p = ads.progress(now);
    f.fill(l.progress, {1, 1, 1, 0.2f});
    f.fill({l.progress.x, l.progress.y, l.progress.width * float(p), l.progress.height}, {1.0f, 0.75f, 0.2f, 1});
    // Rounded up for display: a 30 second ad at p = 0.25 has 22.5 s left and reads 23, so the text
    // doesn't reach 0 before the reward is earned. The max keeps a progress above 1 from giving a
    // negative time.
    double left = std::max(0.0, ad.length * (1 - p));
    f.text(p >= 1 ? std::string("Reward earned: close to collect") : fmt::format("Reward in {:.0f} s", std::ceil(left)), countdown, 30,
           {1, 1, 1, 0.85f});
}

// A rewarded video shows the game's own promotion: a course or a bike, in a picture of the game.
void promotion(UiFrame& f, const sb::FullScreenAd& ad, const FullScreenAdLayout& l) {
    const sb::AdPromotion& p = ad.promotion;
    // A border of 6 units on each side, filled first so that the picture covers its middle.
    f.fill({l.picture.x - 6, l.picture.y - 6, l.picture.width + 12, l.picture.height + 12}, {1.0f, 0.75f, 0.2f, 1});
    if (const GlTexture* picture = f.sprites.find(p.picture))
        f.batch.quad(*picture, f.pixels(l.picture), {}, {1, 1, 1, 1});
    else
        f.fill(l.picture, {0.25f, 0.3f, 0.4f, 1});
    f.text(p.title, l.promotionTitle, 44, {1, 1, 1, 1}, true);
    f.text(p.line, l.promotionLine, 28, {1, 0.9f, 0.7f, 1});
}

void fullScreen(UiFrame& f, const sb::AdScreen& ads, double now) {
    const sb::FullScreenAd& ad = *ads.fullScreen();
    const Box& c = f.canvas.box;
    auto l = FullScreenAdLayout::of(c);
    bool rewarded = ad.kind == sb::FullScreenAdKind::RewardedVideo;
    // The title decides whether there is a promotion; without one a rewarded ad falls back to the
    // plain layout, its countdown in the subtitle's box instead.
    bool promoted = rewarded && !ad.promotion.title.empty();
    glm::vec4 ground = rewarded                                   ? glm::vec4(0.1f, 0.08f, 0.2f, 1)
                       : ad.kind == sb::FullScreenAdKind::AppOpen ? glm::vec4(0.05f, 0.2f, 0.25f, 1)
                                                                  : glm::vec4(0.07f, 0.09f, 0.13f, 1);
    // Opaque and first: it hides the game and the banners painted earlier, and would hide the ad's
    // own parts if it came later.
    f.fill(c, ground);
    if (promoted) {
        promotion(f, ad, l);
        rewardProgress(f, ads, l, l.countdown, now);
    } else {
        const char* title = rewarded ? "Rewarded video" : ad.kind == sb::FullScreenAdKind::AppOpen ? "App open ad" : "Test Ad";
        f.text(title, l.title, 64, {1, 1, 1, 1}, true);
        if (rewarded) rewardProgress(f, ads, l, l.subtitle, now);
    }
    f.text(ad.network.empty() ? std::string("test network") : "served by " + ad.network, {c.x + 24, c.y + c.height - 60, 600, 40}, 22,
           {0.75f, 0.8f, 0.9f, 1}, false, TextWrapAlign::Left);
    // The close control keeps its place in both states: a bright disc with a cross once closing is
    // allowed, until then a faint one with the seconds rounded up, so 2.3 reads 3.
    if (ads.canClose(now)) {
        f.batch.quad(f.disc, f.pixels(l.close), {}, {1, 1, 1, 0.9f});
        f.text("\u2715", l.close, 40, {0.1f, 0.1f, 0.12f, 1}, true);
    } else {
        f.batch.quad(f.disc, f.pixels(l.close), {}, {1, 1, 1, 0.25f});
        f.text(fmt::format("{:.0f}", std::ceil(ads.countdown(now))), l.close, 34, {1, 1, 1, 1}, true);
    }
}

}  // namespace

void BannerPainter::paint(sb::World& world, UiFrame& frame) {
    if (auto* ads = world.service<sb::AdScreen>())
        for (const auto& b : ads->visibleBanners()) banner(frame, b);
}

void FullScreenAdPainter::paint(sb::World& world, UiFrame& frame) {
    auto* ads = world.service<sb::AdScreen>();
    if (ads && ads->fullScreenShowing()) fullScreen(frame, *ads, world.realTime());
}

}  // namespace app
