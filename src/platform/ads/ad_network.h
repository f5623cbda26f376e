#pragma once
// The ad network client: banner views the game drives itself (the medium rectangle) and the
// app-open ad holder.

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/banner.h"

namespace sb {

struct AdLoadError {
    std::string message;       // what went wrong
    std::string responseInfo;  // the network's account of the response, for diagnosis
};

// The request a load sends; the game sends plain ones.
struct AdRequest {};

// One banner slot on screen. Created unloaded; a successful load makes it visible by itself.
class BannerView {
public:
    using Loaded = std::function<void()>;
    using LoadFailed = std::function<void(const AdLoadError&)>;

    virtual ~BannerView() = default;

    // One handler of each kind; an empty function detaches. Each load calls one of them once.
    virtual void setLoadedHandler(Loaded handler) = 0;
    virtual void setLoadFailedHandler(LoadFailed handler) = 0;

    virtual void load(const AdRequest& request) = 0;
    // Show and hide keep the loaded ad.
    virtual void show() = 0;
    virtual void hide() = 0;
    // The view and its resources go away; no handler is called afterwards.
    virtual void destroy() = 0;

    virtual const std::string& adUnitId() const = 0;
    virtual AdSize size() const = 0;
    virtual BannerPosition position() const = 0;
};

// Holds at most one loaded app-open ad.
class AppOpenAdHolder {
public:
    virtual ~AppOpenAdHolder() = default;
    virtual bool hasLoadedAd() const = 0;
    // Shows the loaded ad unless one is already showing; otherwise nothing.
    virtual void showIfAvailable() = 0;
};

class AdNetworkClient {
public:
    virtual ~AdNetworkClient() = default;
    virtual std::unique_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size, BannerPosition position) = 0;
    virtual AppOpenAdHolder& appOpenAds() = 0;
};

}  // namespace sb
