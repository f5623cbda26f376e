/*
 * Stands in for ad services in tests: calls are written to a CallRecord first and then acted on
 * according to public fields the test sets. Outcomes are delivered at once, inside the call,
 * unless the script says Held; then closeHeldVideo() or finishHeldLoads() delivers them later.
 * Each banner view shares a ViewRecord with the network's `views`, so a test can still read what
 * happened after the view itself is gone.
 */
#include "platform/ads/scripted_ads.h"

#include <fmt/format.h>

namespace sb {

// The character after the name must be an opening bracket, so "show" counts "show(view 1)" but not
// "showInterstitial". The size test comes first to keep that index inside the string.
int CallRecord::count(std::string_view name) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& c : calls_) {
        if (c == name || (c.size() > name.size() && c.starts_with(name) && c[name.size()] == '(')) ++n;
    }
    return n;
}

static const char* advertiserName(Advertiser a) { return a == Advertiser::AdNetwork ? "AdNetwork" : "Mediated"; }

static const char* bannerTypeName(BannerType t) {
    for (auto& [v, n] : EnumNames<BannerType>::values)
        if (v == t) return n;
    return "?";
}

// --- mediation

void ScriptedAdMediation::initialise() {
    calls.add("initialise");
    initialised = true;
}

bool ScriptedAdMediation::isInterstitialAvailable() const {
    // Recorded although the method is const, which is why `calls` is mutable.
    calls.add("isInterstitialAvailable");
    return interstitialReady;
}

void ScriptedAdMediation::showInterstitial() {
    calls.add("showInterstitial");
    // A show with nothing ready is recorded but not counted as shown. Showing does not use the ad
    // up: interstitialReady stays as the test set it.
    if (interstitialReady) ++interstitialsShown;
}

void ScriptedAdMediation::showInterstitial(Advertiser from) {
    calls.add(fmt::format("showInterstitial({})", advertiserName(from)));
    if (interstitialReady) ++interstitialsShown;
}

bool ScriptedAdMediation::isRewardedVideoAvailable() const {
    calls.add("isRewardedVideoAvailable");
    return rewardedVideoReady;
}

void ScriptedAdMediation::showRewardedVideo(RewardedVideoClosed closed) {
    calls.add("showRewardedVideo");
    if (!rewardedVideoReady) return;
    ++rewardedVideosShown;
    // Watched and ClosedEarly call `closed` before this method returns, so the caller's state must
    // be ready for the result beforehand. Held stores it, replacing one already held.
    switch (videoEnd) {
        case VideoEnd::Watched:
            closed(true, servingNetwork);
            break;
        case VideoEnd::ClosedEarly:
            closed(false, servingNetwork);
            break;
        case VideoEnd::Held:
            held_ = std::move(closed);
            break;
    }
}

void ScriptedAdMediation::closeHeldVideo(bool completed) {
    if (!held_) return;
    // Taken out and cleared before the call, so that a callback which shows another held video has
    // its new handler kept, and videoHeld() is already false inside the callback.
    auto closed = std::move(held_);
    held_ = {};
    closed(completed, servingNetwork);
}

void ScriptedAdMediation::showBanner(BannerPosition position, BannerType type) {
    calls.add(fmt::format("showBanner({}, {})", bannerPositionName(position), bannerTypeName(type)));
    bannersShown.emplace_back(position, type);
}

// --- network

class ScriptedBannerView final : public BannerView {
public:
    ScriptedBannerView(ScriptedAdNetwork& net, std::shared_ptr<ScriptedAdNetwork::ViewRecord> rec) : net_(net), rec_(std::move(rec)) {}
    // The record lives on in the network's `views`, so the handlers are dropped here; otherwise a
    // later finishHeldLoads() could call into an owner that is gone.
    ~ScriptedBannerView() override {
        // A view dropped without destroy leaks its native side on a device; record it as gone.
        rec_->onLoaded = {};
        rec_->onLoadFailed = {};
    }

    void setLoadedHandler(Loaded h) override {
        // An empty handler is recorded as a detach: setting and then clearing it on the first view
        // gives "attachLoaded(view 1)" and "detachLoaded(view 1)".
        net_.calls.add(fmt::format("{}Loaded(view {})", h ? "attach" : "detach", rec_->number));
        rec_->onLoaded = std::move(h);
    }
    void setLoadFailedHandler(LoadFailed h) override {
        net_.calls.add(fmt::format("{}LoadFailed(view {})", h ? "attach" : "detach", rec_->number));
        rec_->onLoadFailed = std::move(h);
    }
    void load(const AdRequest&) override {
        net_.calls.add(fmt::format("load(view {})", rec_->number));
        // A load on a destroyed view shows up in `calls` but not in `loads`, and calls no handler.
        if (rec_->destroyed) return;
        ++rec_->loads;
        switch (net_.bannerLoadEnd) {
            case ScriptedAdNetwork::LoadEnd::Loads:
                // The handler runs inside load(), so it has to be attached before loading.
                net_.endLoad(*rec_, true);
                break;
            case ScriptedAdNetwork::LoadEnd::Fails:
                net_.endLoad(*rec_, false);
                break;
            case ScriptedAdNetwork::LoadEnd::Held:
                rec_->loadPending = true;
                break;
        }
    }
    void show() override {
        net_.calls.add(fmt::format("show(view {})", rec_->number));
        ++rec_->shows;
        // A show before the load has ended counts in `shows` but is not remembered; endLoad()
        // makes the view visible by itself on success.
        if (rec_->loaded && !rec_->destroyed) rec_->visible = true;
    }
    void hide() override {
        net_.calls.add(fmt::format("hide(view {})", rec_->number));
        ++rec_->hides;
        // Holds only until the next successful load, which sets `visible` again.
        rec_->visible = false;
    }
    void destroy() override {
        net_.calls.add(fmt::format("destroy(view {})", rec_->number));
        rec_->destroyed = true;
        rec_->visible = false;
        // Takes the view out of finishHeldLoads(). The handlers stay on the record, but endLoad()
        // stops at `destroyed` before reaching them.
        rec_->loadPending = false;
    }
    const std::string& adUnitId() const override { return rec_->adUnitId; }
    AdSize size() const override { return rec_->size; }
    BannerPosition position() const override { return rec_->position; }

private:
    ScriptedAdNetwork& net_;
    std::shared_ptr<ScriptedAdNetwork::ViewRecord> rec_;
};

std::unique_ptr<BannerView> ScriptedAdNetwork::createBannerView(const std::string& adUnitId, AdSize size, BannerPosition position) {
    auto rec = std::make_shared<ViewRecord>();
    // Numbers follow creation order and stay unique because destroyed views keep their place in
    // `views`.
    rec->number = static_cast<int>(views.size()) + 1;
    rec->adUnitId = adUnitId;
    rec->size = size;
    rec->position = position;
    views.push_back(rec);
    calls.add(fmt::format("createBannerView({}, {}x{}, {})", adUnitId, size.width, size.height, bannerPositionName(position)));
    return std::make_unique<ScriptedBannerView>(*this, rec);
}

void ScriptedAdNetwork::endLoad(ViewRecord& v, bool success) {
    // Cleared before the handler runs, so a held load() started from the handler stays pending.
    // Handlers are called through a copy because they may replace themselves.
    v.loadPending = false;
    if (v.destroyed) return;
    if (success) {
        v.loaded = true;
        v.visible = true;  // a loaded view shows itself
        if (auto h = v.onLoaded) h();
    } else {
        v.loaded = false;
        if (auto h = v.onLoadFailed) h(loadError);
    }
}

void ScriptedAdNetwork::finishHeldLoads(bool success) {
    // A handler may create views and so grow `views`; the copy keeps the loop valid, and held
    // loads of those new views wait for the next call.
    auto copy = views;
    for (auto& v : copy)
        if (v->loadPending) endLoad(*v, success);
}

int ScriptedAdNetwork::liveViews() const {
    int n = 0;
    // Only destroy() takes a view off this count; letting go of the view object does not.
    for (auto& v : views) n += v->destroyed ? 0 : 1;
    return n;
}

void ScriptedAdNetwork::showIfAvailable() {
    // Recorded under a name that differs from the method's, so tests must look for
    // "showAppOpenIfAvailable".
    calls.add("showAppOpenIfAvailable");
    if (appOpenLoaded) ++appOpenShows;
}

}  // namespace sb
