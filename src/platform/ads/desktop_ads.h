#pragma once
// The desktop stand-ins for the ad packages: test ads that a player sees, through the AdScreen
// model. Ads "load" after a short real-time delay once the package is initialised (the banner
// views and the app-open holder on their own), and load again after each is shown. An ad kind
// whose ad unit identifier is empty in the settings never loads. Both packages share one
// FullScreenAdPacing, which turns interstitials and app-open ads away as a network's "no fill".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_mediation.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/ad_pacing.h"
#include "platform/ads/ad_screen.h"

namespace sb {

struct DesktopAdOptions {
    std::string interstitialAdUnit;
    std::string rewardedVideoAdUnit;
    std::string bannerAdUnit;
    std::string appOpenAdUnit;
    double loadSeconds = 1.0;            // from a request to a loaded ad
    double interstitialCountdown = 3.0;  // before the close control appears
    double rewardedVideoSeconds = 8.0;
    double appOpenCountdown = 1.0;
    // What the rewarded videos show, one after another in this order.
    std::vector<AdPromotion> promotions;
};

// Real time and a way to run work on the main thread's next frame; and the scene running now,
// which a standard banner belongs to.
struct DesktopAdClock {
    std::function<double()> now;
    std::function<const void*()> scene = {};
};

class DesktopAdMediation final : public AdMediation {
public:
    DesktopAdMediation(std::shared_ptr<AdScreen> screen, DesktopAdClock clock, DesktopAdOptions options,
                       std::shared_ptr<FullScreenAdPacing> pacing);

    void initialise() override;
    bool isInitialised() const override { return initialised_; }
    bool isInterstitialAvailable() const override;
    void showInterstitial() override;
    void showInterstitial(Advertiser from) override;
    bool isRewardedVideoAvailable() const override;
    void showRewardedVideo(RewardedVideoClosed closed) override;
    void showBanner(BannerPosition position, BannerType type) override;

    // Loads ads that have come due; called once a frame.
    void tick();

private:
    bool refused(const char* what) const;
    struct Slot {
        std::string adUnit;
        double readyAt = -1;  // < 0: not loading
        bool loaded(double now) const { return readyAt >= 0 && now >= readyAt; }
    };
    void request(Slot& s);
    void show(Advertiser from);

    std::shared_ptr<AdScreen> screen_;
    DesktopAdClock clock_;
    DesktopAdOptions options_;
    std::shared_ptr<FullScreenAdPacing> pacing_;
    bool initialised_ = false;
    Slot interstitial_, rewarded_;
    std::size_t nextPromotion_ = 0;
    struct ShownBanner {
        BannerPosition position;
        int id;
        const void* scene;  // the scene that asked for it
    };
    std::vector<ShownBanner> banners_;
};

class DesktopAdNetwork final : public AdNetworkClient, public AppOpenAdHolder {
public:
    DesktopAdNetwork(std::shared_ptr<AdScreen> screen, DesktopAdClock clock, DesktopAdOptions options,
                     std::shared_ptr<FullScreenAdPacing> pacing);
    ~DesktopAdNetwork() override;

    std::unique_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size, BannerPosition position) override;
    AppOpenAdHolder& appOpenAds() override { return *this; }
    bool hasLoadedAd() const override;
    void showIfAvailable() override;

    // Ends banner loads and app-open loads that have come due; called once a frame.
    void tick();

    struct ViewState;

private:
    friend class DesktopBannerView;
    std::shared_ptr<AdScreen> screen_;
    DesktopAdClock clock_;
    DesktopAdOptions options_;
    std::shared_ptr<FullScreenAdPacing> pacing_;
    std::vector<std::weak_ptr<ViewState>> views_;
    double appOpenReadyAt_ = -1;
};

}  // namespace sb
