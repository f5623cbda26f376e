/*
 * Imitates ad loading and showing by comparing clock_.now() with stored due times. Interstitial,
 * rewarded and app-open ads need no step to finish loading: their readiness is worked out when
 * asked. Banner views do need DesktopAdNetwork::tick(), which ends their loads and calls their
 * handlers. A full-screen ad is shown once its due time has passed and screen_->open() accepts it,
 * and only then does the next load start; interstitials and app-open ads must also get past the
 * pacing, which may be null and then refuses nothing.
 */
#include "platform/ads/desktop_ads.h"

#include <fmt/format.h>

#include "platform/core/log.h"

namespace sb {

namespace {
const char* networkName(Advertiser a) { return a == Advertiser::AdNetwork ? "AdNetwork" : "Mediated"; }
}  // namespace

// --- mediation

DesktopAdMediation::DesktopAdMediation(std::shared_ptr<AdScreen> screen, DesktopAdClock clock, DesktopAdOptions options,
                                       std::shared_ptr<FullScreenAdPacing> pacing)
    : screen_(std::move(screen)), clock_(std::move(clock)), options_(std::move(options)), pacing_(std::move(pacing)) {
    interstitial_.adUnit = options_.interstitialAdUnit;
    rewarded_.adUnit = options_.rewardedVideoAdUnit;
}

void DesktopAdMediation::initialise() {
    // A second call must not reach request(), which would push both due times back and make loaded
    // ads unavailable again.
    if (initialised_) return;
    initialised_ = true;
    if (interstitial_.adUnit.empty()) Log::info("Test ads: no interstitial ad unit in the settings; none will load");
    if (rewarded_.adUnit.empty()) Log::info("Test ads: no rewarded-video ad unit in the settings; none will load");
    request(interstitial_);
    request(rewarded_);
}

// With the clock at 5 and loadSeconds at 1 the slot is ready from 6 on. The -1 for an empty ad
// unit fails the readyAt >= 0 test in Slot::loaded(), so the clock must not give negative times.
void DesktopAdMediation::request(Slot& s) { s.readyAt = s.adUnit.empty() ? -1 : clock_.now() + options_.loadSeconds; }

bool DesktopAdMediation::isInterstitialAvailable() const {
    // Asks the pacing directly with Moment::Offer instead of going through refused(), so a game
    // that polls this does not fill the log.
    return initialised_ && interstitial_.loaded(clock_.now()) && !screen_->fullScreenShowing() &&
           !(pacing_ && pacing_->refusal(clock_.now(), FullScreenAdPacing::Moment::Offer));
}

bool DesktopAdMediation::refused(const char* what) const {
    auto why = pacing_ ? pacing_->refusal(clock_.now()) : std::nullopt;
    if (why) Log::info(fmt::format("Test ads: no fill for the {} ({})", what, *why));
    return why.has_value();
}

void DesktopAdMediation::showInterstitial() { show(Advertiser::Mediated); }
void DesktopAdMediation::showInterstitial(Advertiser from) { show(from); }

// Both advertisers draw on the one interstitial_ slot; `from` only changes the network name on the
// ad. refused() comes last in the test so that a refusal is logged only when an ad was otherwise
// ready.
void DesktopAdMediation::show(Advertiser from) {
    double now = clock_.now();
    if (!initialised_ || !interstitial_.loaded(now) || refused("interstitial")) return;
    FullScreenAd ad{FullScreenAdKind::Interstitial, networkName(from), now, now + options_.interstitialCountdown, 0, {}};
    // If the screen does not take the ad, the slot stays loaded and the pacing hears nothing, so a
    // later call can still show it.
    if (!screen_->open(ad, [](bool) {})) return;
    if (pacing_) pacing_->fullScreenShown(now);
    request(interstitial_);
}

bool DesktopAdMediation::isRewardedVideoAvailable() const {
    // Unlike interstitials, rewarded videos are not put to the pacing's refusal; the pacing is
    // only told when one closes.
    return initialised_ && rewarded_.loaded(clock_.now()) && !screen_->fullScreenShowing();
}

// When no video is available this returns without calling `closed`, so a caller must not wait for
// an answer it did not secure by asking first.
void DesktopAdMediation::showRewardedVideo(RewardedVideoClosed closed) {
    double now = clock_.now();
    if (!isRewardedVideoAvailable()) return;
    std::string network = networkName(Advertiser::AdNetwork);
    FullScreenAd ad{FullScreenAdKind::RewardedVideo, network, now, now, options_.rewardedVideoSeconds, {}};
    // The index only grows and is wrapped here: three promotions give 0, 1, 2, 0. The empty check
    // also keeps the remainder from dividing by zero.
    if (!options_.promotions.empty()) ad.promotion = options_.promotions[nextPromotion_ % options_.promotions.size()];
    // The close callback can run long after this call, so it captures a weak pointer and a copy of
    // the clock rather than `this`; it neither needs the mediation alive nor keeps the pacing
    // alive.
    std::weak_ptr<FullScreenAdPacing> pacing = pacing_;
    DesktopAdClock clock = clock_;
    if (!screen_->open(ad, [closed = std::move(closed), network, pacing, clock](bool watched) {
            if (auto p = pacing.lock()) p->rewardedClosed(clock.now());
            if (closed) closed(watched, network);
        }))
        return;
    // Advanced only after the screen took the video, so a failed open does not skip a promotion.
    ++nextPromotion_;
    request(rewarded_);
}

void DesktopAdMediation::showBanner(BannerPosition position, BannerType type) {
    (void)type;  // every type is drawn at the standard size
    if (options_.bannerAdUnit.empty()) {
        Log::info("Test ads: no banner ad unit in the settings; the banner is not shown");
        return;
    }
    const void* scene = clock_.scene ? clock_.scene() : nullptr;
    // There is one banner per position. Asking again shows the existing one and hands it to the
    // current scene, which stops tick() from hiding it on behalf of the earlier scene.
    for (auto& b : banners_)
        if (b.position == position) {
            b.scene = scene;
            screen_->setBannerVisible(b.id, true, clock_.now());
            return;
        }
    int id = screen_->addBanner(position, kStandardBannerSize, options_.bannerAdUnit);
    banners_.push_back({position, id, scene});
    screen_->setBannerVisible(id, true, clock_.now());
}

void DesktopAdMediation::tick() {
    if (pacing_) pacing_->watch();
    screen_->tick(clock_.now());
    // A standard banner stays with the scene that asked for it: when that scene gives way, the
    // banner goes too, and the next scene's own placements ask for one when they want it.
    if (!clock_.scene) return;
    // Banners are hidden, not removed: the entry stays in banners_ so that showBanner() can reuse
    // its id.
    const void* scene = clock_.scene();
    for (auto& b : banners_)
        if (b.scene != scene) screen_->setBannerVisible(b.id, false, clock_.now());
}

// --- banner views

struct DesktopAdNetwork::ViewState {
    // Shared between a view, which owns it, and the network, which holds it weakly and ends its
    // load in tick(). A negative loadEndsAt means no load is running.
    int bannerId = 0;
    std::string adUnitId;
    AdSize size;
    BannerPosition position = BannerPosition::TOP;
    double loadEndsAt = -1;
    bool loaded = false;
    bool destroyed = false;
    bool wantVisible = true;  // a hide before the load ends keeps it hidden
    BannerView::Loaded onLoaded;
    BannerView::LoadFailed onLoadFailed;
};

class DesktopBannerView final : public BannerView {
public:
    // The view keeps a plain reference to the network and uses it even in its destructor, so the
    // network must outlive its views.
    DesktopBannerView(DesktopAdNetwork& net, std::shared_ptr<DesktopAdNetwork::ViewState> s) : net_(net), s_(std::move(s)) {}
    ~DesktopBannerView() override { destroy(); }

    void setLoadedHandler(Loaded h) override { s_->onLoaded = std::move(h); }
    void setLoadFailedHandler(LoadFailed h) override { s_->onLoadFailed = std::move(h); }
    void load(const AdRequest&) override {
        if (s_->destroyed) return;
        // Banners take half the usual delay: 0.5 s for a loadSeconds of 1. Loading again before
        // the end restarts the wait, and it also cancels an earlier hide().
        s_->loadEndsAt = net_.clock_.now() + net_.options_.loadSeconds * 0.5;
        s_->wantVisible = true;
    }
    void show() override {
        if (s_->destroyed) return;
        s_->wantVisible = true;
        // Before the load ends only the wish is stored; tick() reads it when the banner is ready.
        if (s_->loaded) net_.screen_->setBannerVisible(s_->bannerId, true, net_.clock_.now());
    }
    void hide() override {
        if (s_->destroyed) return;
        s_->wantVisible = false;
        net_.screen_->setBannerVisible(s_->bannerId, false, net_.clock_.now());
    }
    void destroy() override {
        // Makes an explicit destroy() followed by the destructor remove the banner once.
        if (s_->destroyed) return;
        s_->destroyed = true;
        s_->onLoaded = {};
        s_->onLoadFailed = {};
        net_.screen_->removeBanner(s_->bannerId);
    }
    const std::string& adUnitId() const override { return s_->adUnitId; }
    AdSize size() const override { return s_->size; }
    BannerPosition position() const override { return s_->position; }

private:
    DesktopAdNetwork& net_;
    std::shared_ptr<DesktopAdNetwork::ViewState> s_;
};

DesktopAdNetwork::DesktopAdNetwork(std::shared_ptr<AdScreen> screen, DesktopAdClock clock, DesktopAdOptions options,
                                   std::shared_ptr<FullScreenAdPacing> pacing)
    : screen_(std::move(screen)), clock_(std::move(clock)), options_(std::move(options)), pacing_(std::move(pacing)) {
    // The app-open load starts at construction, with no initialise() step. Without an ad unit the
    // time stays -1 and the ad never becomes ready.
    if (!options_.appOpenAdUnit.empty()) appOpenReadyAt_ = clock_.now() + options_.loadSeconds;
}

DesktopAdNetwork::~DesktopAdNetwork() = default;

std::unique_ptr<BannerView> DesktopAdNetwork::createBannerView(const std::string& adUnitId, AdSize size, BannerPosition position) {
    auto s = std::make_shared<ViewState>();
    s->adUnitId = adUnitId;
    s->size = size;
    s->position = position;
    s->bannerId = screen_->addBanner(position, size, adUnitId);
    views_.push_back(s);
    return std::make_unique<DesktopBannerView>(*this, s);
}

void DesktopAdNetwork::tick() {
    double now = clock_.now();
    std::erase_if(views_, [](auto& w) { return w.expired(); });
    // Handlers may create views, which appends to views_ and could invalidate the iteration, so
    // the loop runs over a copy. The locked pointer keeps a state alive even if its handler drops
    // the view.
    auto views = views_;
    for (auto& weak : views) {
        auto s = weak.lock();
        if (!s || s->destroyed || s->loadEndsAt < 0 || now < s->loadEndsAt) continue;
        // Cleared before the handlers run, so that a load() made from inside one sets a new end
        // time that is not wiped afterwards.
        s->loadEndsAt = -1;
        if (s->adUnitId.empty()) {
            AdLoadError e{"Ad unit identifier is empty.", "No request was sent: set the ad unit in the settings."};
            if (auto h = s->onLoadFailed) h(e);
            continue;
        }
        s->loaded = true;
        // Shown before the handler is called, so a hide() in the handler has the last word. The
        // handler is called through a copy because destroy() inside it empties the stored one.
        if (s->wantVisible) screen_->setBannerVisible(s->bannerId, true, now);
        if (auto h = s->onLoaded) h();
    }
}

bool DesktopAdNetwork::hasLoadedAd() const {
    double now = clock_.now();
    return appOpenReadyAt_ >= 0 && now >= appOpenReadyAt_ && !(pacing_ && pacing_->refusal(now));
}

void DesktopAdNetwork::showIfAvailable() {
    double now = clock_.now();
    // Readiness is tested before the pacing, so a refusal is logged only for an ad that could have
    // been shown.
    if (appOpenReadyAt_ < 0 || now < appOpenReadyAt_ || screen_->fullScreenShowing()) return;
    if (auto why = pacing_ ? pacing_->refusal(now) : std::nullopt) {
        Log::info(fmt::format("Test ads: no fill for the app-open ad ({})", *why));
        return;
    }
    FullScreenAd ad{FullScreenAdKind::AppOpen, "AdNetwork", now, now + options_.appOpenCountdown, 0, {}};
    if (!screen_->open(ad, [](bool) {})) return;
    if (pacing_) pacing_->fullScreenShown(now);
    // The next load is timed from the showing, not the closing: shown at 20 with loadSeconds at 1,
    // the next ad is ready at 21.
    appOpenReadyAt_ = now + options_.loadSeconds;
}

}  // namespace sb
