#pragma once
// What the desktop ad stand-ins put on screen, as a model the window draws and feeds clicks
// back into: one full-screen ad at a time (a test interstitial with a countdown before its close
// control, a rewarded video with a progress bar, an app-open ad) and the banners in their corners.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/banner.h"

namespace sb {

enum class FullScreenAdKind { Interstitial, RewardedVideo, AppOpen };
const char* fullScreenAdKindName(FullScreenAdKind k);

// What a rewarded video shows on the desktop: the game's own promotion of one of its courses or
// bikes, a picture of the game's (a sprite name) with a title and a line.
struct AdPromotion {
    std::string picture;
    std::string title;
    std::string line;
    friend bool operator==(const AdPromotion&, const AdPromotion&) = default;
};

struct FullScreenAd {
    FullScreenAdKind kind = FullScreenAdKind::Interstitial;
    std::string network;    // who served it, shown in the ad's corner
    double shownAt = 0;     // real time
    double closableAt = 0;  // the close control appears then (countdown before it)
    double length = 0;      // rewarded videos: how long the video runs
    AdPromotion promotion;  // rewarded videos: what they show (none when empty)
};

struct BannerOnScreen {
    int id = 0;
    BannerPosition position = BannerPosition::TOP;
    AdSize size;
    std::string adUnitId;
    bool visible = false;
    double visibleSince = 0;
};

class AdScreen {
public:
    // Headless runs have nobody to press close: full-screen ads then close themselves as soon as
    // they may (a rewarded video once watched to the end).
    bool closeByItself = false;

    const std::optional<FullScreenAd>& fullScreen() const { return fullScreen_; }
    bool fullScreenShowing() const { return fullScreen_.has_value(); }
    // Seconds left before the close control appears; 0 once it is there.
    double countdown(double now) const;
    bool canClose(double now) const;
    // Rewarded videos: the share watched, 0 to 1.
    double progress(double now) const;

    // `closed(watchedToEnd)` runs when the player closes it.
    bool open(FullScreenAd ad, std::function<void(bool watchedToEnd)> closed);
    // The close control; refused (false) during the countdown. A rewarded video closes at any
    // time and pays only when it has run to its end.
    bool pressClose(double now);
    void tick(double now);

    int addBanner(BannerPosition position, AdSize size, std::string adUnitId);
    void setBannerVisible(int id, bool visible, double now);
    void removeBanner(int id);
    std::vector<BannerOnScreen> visibleBanners() const;
    const std::vector<BannerOnScreen>& banners() const { return banners_; }

    int fullScreenAdsShown() const { return shown_; }

private:
    void close(bool watchedToEnd);

    std::optional<FullScreenAd> fullScreen_;
    std::function<void(bool)> closed_;
    std::vector<BannerOnScreen> banners_;
    int nextBanner_ = 1;
    int shown_ = 0;
};

}  // namespace sb
