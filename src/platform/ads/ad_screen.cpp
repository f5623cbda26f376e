/*
 * Keeps the state of one full-screen ad and a list of banners, with the caller passing in the
 * time. An ad enters through open and leaves through close, reached from pressClose or from tick,
 * which then reports the outcome to the callback.
 */
#include "platform/ads/ad_screen.h"

#include <algorithm>

namespace sb {

const char* fullScreenAdKindName(FullScreenAdKind k) {
    switch (k) {
        case FullScreenAdKind::Interstitial:
            return "Interstitial";
        case FullScreenAdKind::RewardedVideo:
            return "RewardedVideo";
        case FullScreenAdKind::AppOpen:
            return "AppOpen";
    }
    return "?";
}

double AdScreen::countdown(double now) const {
    if (!fullScreen_) return 0;
    return std::max(0.0, fullScreen_->closableAt - now);
}

bool AdScreen::canClose(double now) const {
    if (!fullScreen_) return false;
    if (fullScreen_->kind == FullScreenAdKind::RewardedVideo) return true;
    return now >= fullScreen_->closableAt;
}

double AdScreen::progress(double now) const {
    // A length of zero or less gives 0 and avoids the division. Shown at 10 with length 30, the
    // share at 25 is 0.5.
    if (!fullScreen_ || fullScreen_->length <= 0) return 0;
    return std::clamp((now - fullScreen_->shownAt) / fullScreen_->length, 0.0, 1.0);
}

bool AdScreen::open(FullScreenAd ad, std::function<void(bool)> closed) {
    // A refused open leaves the current ad as it is, and the refused ad's callback is never
    // called.
    if (fullScreen_) return false;
    fullScreen_ = std::move(ad);
    closed_ = std::move(closed);
    ++shown_;
    return true;
}

bool AdScreen::pressClose(double now) {
    if (!canClose(now)) return false;
    close(fullScreen_->kind != FullScreenAdKind::RewardedVideo || progress(now) >= 1.0);
    return true;
}

void AdScreen::tick(double now) {
    if (!fullScreen_ || !closeByItself) return;
    // canClose is true at once for a rewarded video, so its progress decides here instead.
    bool done = fullScreen_->kind == FullScreenAdKind::RewardedVideo ? progress(now) >= 1.0 : canClose(now);
    if (done) close(true);
}

void AdScreen::close(bool watchedToEnd) {
    // The callback is taken out and the ad cleared before the call, so the callback can open
    // another ad without being refused.
    auto closed = std::move(closed_);
    closed_ = {};
    fullScreen_.reset();
    if (closed) closed(watchedToEnd);
}

int AdScreen::addBanner(BannerPosition position, AdSize size, std::string adUnitId) {
    // A new banner starts hidden; ids count up from 1 and are not reused.
    banners_.push_back(BannerOnScreen{nextBanner_, position, size, std::move(adUnitId), false, 0});
    return nextBanner_++;
}

void AdScreen::setBannerVisible(int id, bool visible, double now) {
    for (auto& b : banners_) {
        if (b.id != id) continue;
        // Showing a banner that is already visible keeps its first time.
        if (visible && !b.visible) b.visibleSince = now;
        b.visible = visible;
    }
}

void AdScreen::removeBanner(int id) {
    std::erase_if(banners_, [id](const BannerOnScreen& b) { return b.id == id; });
}

std::vector<BannerOnScreen> AdScreen::visibleBanners() const {
    std::vector<BannerOnScreen> out;
    for (auto& b : banners_)
        if (b.visible) out.push_back(b);
    return out;
}

}  // namespace sb
