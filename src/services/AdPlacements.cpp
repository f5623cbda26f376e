/*
 * Passes single ad requests straight to the ad mediation or ad network service of the given world.
 * The service is looked up at each call and nothing is kept between calls.
 */
#include "services/AdPlacements.h"

#include "platform/ads/ad_mediation.h"
#include "platform/ads/ad_network.h"

void ShowTopRightBanner(sb::World& world) {
    auto* ads = world.service<sb::AdMediation>();
    if (!ads) {
        sb::Log::info("No ad mediation package in this run; skipped the top-right banner");
        return;
    }
    ads->showBanner(sb::BannerPosition::TOPRIGHT, sb::BannerType::Banner);
}

void ShowInterstitialNow(sb::World& world) {
    auto* ads = world.service<sb::AdMediation>();
    if (!ads) {
        sb::Log::info("No ad mediation package in this run; skipped the interstitial");
        return;
    }
    ads->showInterstitial();
}

// A missing client counts as no loaded ad and writes no line, so callers can ask freely.
bool AppOpenAdLoaded(sb::World& world) {
    auto* net = world.service<sb::AdNetworkClient>();
    return net && net->appOpenAds().hasLoadedAd();
}

void ShowAppOpenAd(sb::World& world) {
    auto* net = world.service<sb::AdNetworkClient>();
    if (!net) {
        sb::Log::info("No ad network client in this run; skipped the app-open ad");
        return;
    }
    // No check of AppOpenAdLoaded is needed before this call, as showing is conditional on
    // availability.
    net->appOpenAds().showIfAvailable();
}
