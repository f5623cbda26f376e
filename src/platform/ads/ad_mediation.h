#pragma once
// The ad mediation package: one front for several advertisers. It loads interstitials and
// rewarded videos by itself once initialised; the game only asks whether one is ready and asks
// for it to be shown, and asks for the standard banner.

#include <functional>
#include <string>

#include "platform/ads/banner.h"

namespace sb {

// Advertisers the package can be asked to serve from; 0 is the ad network's own.
enum class Advertiser { AdNetwork = 0, Mediated = 1 };

// Called once when a rewarded video closes: whether it was watched to the end, and the name of
// the network that served it.
using RewardedVideoClosed = std::function<void(bool completed, const std::string& network)>;

class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Loads the package's settings and starts loading ads; availability answers from then on.
    virtual void initialise() = 0;
    virtual bool isInitialised() const = 0;

    virtual bool isInterstitialAvailable() const = 0;
    // Returns at once; the ad comes up over the game when one is loaded. No closing callback.
    virtual void showInterstitial() = 0;                 // the package's own mediation order
    virtual void showInterstitial(Advertiser from) = 0;  // one advertiser

    virtual bool isRewardedVideoAvailable() const = 0;
    // `closed` is called on the main thread when the player closes the video.
    virtual void showRewardedVideo(RewardedVideoClosed closed) = 0;

    // A banner of the given type anchored at the given position; it stays until the run ends.
    virtual void showBanner(BannerPosition position, BannerType type) = 0;
};

}  // namespace sb
