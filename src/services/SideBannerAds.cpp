/*
 * Keeps one banner view and decides on each show whether it can be reused or must be loaded
 * afresh. The static calls find the live controller and pass on to its methods; a show then goes
 * through the ad switch to ShowBanner, which either shows the held view or hands over to
 * LoadBanner. An empty bannerAdView means there is nothing to reuse, and DropView brings the
 * controller back to that state after a failure, before a reload and on destruction.
 */
#include "services/SideBannerAds.h"

#include "platform/appservices/app_settings.h"
#include "platform/ui/debug_text.h"
#include "services/FirebaseInit.h"

void SideBannerAds::onWake() {
    // The first copy keeps itself alive across scene loads; later scenes' copies remove themselves.
    const bool first = !Instance();
    // The slot was tested before this claim, which may fill it; tested afterwards, the first copy
    // could look like a later one.
    if (sb::claimSoleInstance(Instance(), *this) && first) world().keepAcrossLoads(object());
}

void SideBannerAds::onDestroy() { DropView(); }

void SideBannerAds::ShowOnInstance() {
    if (SideBannerAds* s = Instance().get())
        s->ShowBannerMRECT();
    else
        sb::Log::info("No medium-rectangle controller in this run; skipped showing the banner");
}

void SideBannerAds::HideOnInstance() {
    if (SideBannerAds* s = Instance().get())
        s->HideBannerMRECT();
    else
        sb::Log::info("No medium-rectangle controller in this run; nothing to hide");
}

void SideBannerAds::ShowBannerMRECT() {
    if (!FirebaseInit::adShow_mrecBanner()) return;
    ShowBanner(BannerPosition::BOTTOMLEFTRECT, BannerType::Banner);
}

void SideBannerAds::HideBannerMRECT() {
    if (bannerAdView) bannerAdView->hide();
}

void SideBannerAds::ShowBanner(BannerPosition requested, BannerType type) {
    // On the first show there is no view, so this loads. LoadBanner stores the position and type,
    // so the second show matches them and just calls show(), unless forceReload is set. A failed
    // load empties bannerAdView, so the next show tries again.
    if (!bannerAdView || requested != position || type != bannerType || forceReload) {
        LoadBanner(requested, type);
        return;
    }
    if (debug) {
        sb::Log::info("Admob Show banner");
        sb::writeDebugText(world(), "Admob Show Banner");
    }
    bannerAdView->show();
}

void SideBannerAds::LoadBanner(BannerPosition requested, BannerType type) {
    if (debug) {
        sb::Log::info("Admob  Start Loading Banner");
        sb::writeDebugText(world(), "Admob Start Loading Banner");
    }
    DropView();
    position = requested;
    bannerType = type;
    auto* network = world().service<sb::AdNetworkClient>();
    if (!network) {
        sb::Log::info("No ad network client in this run; skipped loading the medium rectangle");
        return;
    }
    // Both handlers must be set before load(), and nothing may use bannerAdView after it: a
    // failure reported within that call has already dropped the view.
    bannerAdView = network->createBannerView(adUnit(), sb::kMediumRectangleSize, BannerPosition::BOTTOMLEFTRECT);
    sb::Ref<SideBannerAds> self(this);
    bannerAdView->setLoadedHandler([self] {
        if (SideBannerAds* s = self.get()) s->BannerLoadSucces();
    });
    bannerAdView->setLoadFailedHandler([self](const sb::AdLoadError& e) {
        if (SideBannerAds* s = self.get()) s->BannerLoadFailed(e);
    });
    // The view shows itself once loaded; the outcome may arrive within this call.
    bannerAdView->load(sb::AdRequest{});
}

void SideBannerAds::BannerLoadSucces() {
    if (!debug) return;
    sb::Log::info("Admob Banner Loaded");
    sb::writeDebugText(world(), "Admob Banner Loaded");
}

void SideBannerAds::BannerLoadFailed(const sb::AdLoadError& error) {
    std::string errorLine = "Admob Banner -> Load error string: " + error.message;
    std::string responseLine = "Admob Banner -> Response info: " + error.responseInfo;
    sb::Log::info(errorLine);
    sb::Log::info(responseLine);
    if (debug) {
        sb::writeDebugText(world(), "Admob Banner Failed To Load ");
        sb::writeDebugText(world(), errorLine);
        sb::writeDebugText(world(), responseLine);
    }
    DropView();
}

void SideBannerAds::DropView() {
    if (!bannerAdView) return;
    // Moved out first: destroying may run inside the view's own load call.
    std::unique_ptr<sb::BannerView> view = std::move(bannerAdView);
    // Without handlers, a late result from this view cannot reach the controller and drop a newer
    // one.
    view->setLoadedHandler({});
    view->setLoadFailedHandler({});
    view->destroy();
}

std::string SideBannerAds::adUnit() const {
    // An id set on the component wins over the game's settings.
    if (!bannerId.empty()) return bannerId;
    return sb::settingsOf(world()).mediumRectangleAdUnit;
}

void SideBannerAds::describe(sb::Describe<SideBannerAds>& d) {
    d.field("position", &SideBannerAds::position)
        .field("bannerType", &SideBannerAds::bannerType)
        .field("bannerId", &SideBannerAds::bannerId)
        .field("forceReload", &SideBannerAds::forceReload)
        .field("debug", &SideBannerAds::debug);
    d.staticField("Instance", &SideBannerAds::Instance);
    d.op("ShowBannerMRECT", &SideBannerAds::ShowBannerMRECT).op("HideBannerMRECT", &SideBannerAds::HideBannerMRECT);
}
