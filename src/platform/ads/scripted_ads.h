#pragma once
// Test doubles of the ad mediation package and the ad network client. A test sets what the next
// calls find (ads ready, how a video ends, how a banner load ends) and reads every call back.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_mediation.h"
#include "platform/ads/ad_network.h"

namespace sb {

// Calls as readable lines, e.g. "showInterstitial(AdNetwork)", "load(view 1)". Safe to add to
// from a worker thread.
class CallRecord {
public:
    void add(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    std::vector<std::string> all() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Calls that are `name` or begin with `name(`.
    int count(std::string_view name) const;
    bool has(std::string_view name) const { return count(name) > 0; }
    void clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

class ScriptedAdMediation final : public AdMediation {
public:
    enum class VideoEnd { Watched, ClosedEarly, Held };

    // --- the script
    bool interstitialReady = true;
    bool rewardedVideoReady = true;
    VideoEnd videoEnd = VideoEnd::Watched;
    std::string servingNetwork = "TestNetwork";

    // --- what happened (availability queries are calls too)
    mutable CallRecord calls;
    bool initialised = false;
    int interstitialsShown = 0;
    int rewardedVideosShown = 0;
    std::vector<std::pair<BannerPosition, BannerType>> bannersShown;

    // Ends a held video now.
    void closeHeldVideo(bool completed);
    bool videoHeld() const { return static_cast<bool>(held_); }

    void initialise() override;
    bool isInitialised() const override { return initialised; }
    bool isInterstitialAvailable() const override;
    void showInterstitial() override;
    void showInterstitial(Advertiser from) override;
    bool isRewardedVideoAvailable() const override;
    void showRewardedVideo(RewardedVideoClosed closed) override;
    void showBanner(BannerPosition position, BannerType type) override;

private:
    RewardedVideoClosed held_;
};

class ScriptedAdNetwork final : public AdNetworkClient, public AppOpenAdHolder {
public:
    enum class LoadEnd { Loads, Fails, Held };

    // What one banner view went through.
    struct ViewRecord {
        int number = 0;  // 1 for the first view created
        std::string adUnitId;
        AdSize size;
        BannerPosition position = BannerPosition::TOP;
        int loads = 0, shows = 0, hides = 0;
        bool loaded = false, visible = false, destroyed = false;
        bool loadPending = false;
        BannerView::Loaded onLoaded;
        BannerView::LoadFailed onLoadFailed;
    };

    // --- the script
    LoadEnd bannerLoadEnd = LoadEnd::Loads;
    AdLoadError loadError{"No fill.", "Response ID: null, Mediation adapter class name: , Adapter responses: []"};
    bool appOpenLoaded = false;

    // --- what happened
    CallRecord calls;
    std::vector<std::shared_ptr<ViewRecord>> views;
    int appOpenShows = 0;

    // Ends the held loads of every live view.
    void finishHeldLoads(bool success);
    int liveViews() const;

    std::unique_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size, BannerPosition position) override;
    AppOpenAdHolder& appOpenAds() override { return *this; }
    bool hasLoadedAd() const override { return appOpenLoaded; }
    void showIfAvailable() override;

private:
    void endLoad(ViewRecord& v, bool success);
    friend class ScriptedBannerView;
};

}  // namespace sb
