/*
 * Runs full-screen ads with notice panels as timed routines. Both entry points check that an ad is
 * ready before starting one, and the routine looks its service up again when it asks for the ad.
 * The interstitial's panel goes down before its ad is requested, whereas the app-open panel stays
 * up past the request.
 */
#include "services/AdShowInterstitial.h"

#include "platform/ads/ad_mediation.h"
#include "platform/ads/ad_network.h"
#include "services/SideBannerAds.h"

void AdShowInterstitial::onStart() {
    // The first to start takes the slot; a later one leaves it alone.
    if (!instance()) instance() = this;
    world().keepAcrossLoads(object());
}

void AdShowInterstitial::Show_Interstitial(bool mrec) {
    auto* ads = world().service<sb::AdMediation>();
    if (ads && ads->isInterstitialAvailable()) {
        startRoutine(AdShowing(mrec));
        return;
    }
    // Reached with no package or with no interstitial ready; only the first is logged.
    if (!ads) sb::Log::info("No ad mediation package in this run; skipped the interstitial");
    if (mrec) SideBannerAds::ShowOnInstance();
}

sb::Routine AdShowInterstitial::AdShowing(bool mrec) {
    if (adShowPanel) adShowPanel->setSwitchedOn(true);
    co_await sb::waitRealSeconds(0.8);
    if (adShowPanel) adShowPanel->setSwitchedOn(false);
    if (auto* ads = world().service<sb::AdMediation>()) ads->showInterstitial();
    // Asked for even when the service has gone during the wait.
    if (mrec) SideBannerAds::ShowOnInstance();
}

void AdShowInterstitial::Show_Appopen() {
    auto* network = world().service<sb::AdNetworkClient>();
    if (!network) {
        sb::Log::info("No ad network client in this run; skipped the app-open ad");
        return;
    }
    if (network->appOpenAds().hasLoadedAd()) startRoutine(AppoepnShowing());
}

sb::Routine AdShowInterstitial::AppoepnShowing() {
    if (adShowPanelopen) adShowPanelopen->setSwitchedOn(true);
    if (auto* network = world().service<sb::AdNetworkClient>()) network->appOpenAds().showIfAvailable();
    co_await sb::waitRealSeconds(1.5);
    if (adShowPanelopen) adShowPanelopen->setSwitchedOn(false);
}

void AdShowInterstitial::describe(sb::Describe<AdShowInterstitial>& d) {
    d.field("adShowPanel", &AdShowInterstitial::adShowPanel).field("adShowPanelopen", &AdShowInterstitial::adShowPanelopen);
    d.staticField("instance", &AdShowInterstitial::instance);
    d.op("Show_Interstitial", &AdShowInterstitial::Show_Interstitial).op("Show_Appopen", &AdShowInterstitial::Show_Appopen);
}
