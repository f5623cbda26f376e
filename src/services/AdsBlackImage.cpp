/*
 * Puts a black image up, waits 0.8 seconds, asks for the interstitial and takes the image down 0.1
 * seconds later. A counter of running routines tells callers when that sequence has ended. With
 * the placement's switch on, the medium rectangle comes only from the routine, so neither ad shows
 * when no interstitial is ready.
 */
#include "services/AdsBlackImage.h"

#include "platform/ads/ad_mediation.h"
#include "services/SideBannerAds.h"

void AdsBlackImage::onStart() { sb::claimSoleInstance(instance(), *this); }

void AdsBlackImage::ShowAdsOnInstance(bool mrecStatus, bool panelAdOnOff) {
    if (AdsBlackImage* a = instance().get())
        a->ShowAds(mrecStatus, panelAdOnOff);
    else
        sb::Log::info("No ad overlay in this scene; skipped the placement's ad");
}

void AdsBlackImage::ShowAds(bool mrecStatus, bool panelAdOnOff) {
    if (panelAdOnOff) {
        auto* ads = world().service<sb::AdMediation>();
        if (!ads) {
            sb::Log::info("No ad mediation package in this run; skipped the interstitial");
            return;
        }
        if (ads->isInterstitialAvailable()) {
            // Counted before the routine starts, so a caller sees the overlay as running straight
            // after this call.
            ++overlaysRunning_;
            startRoutine(AdsLoadingtime(mrecStatus));
        }
        return;
    }
    if (mrecStatus) SideBannerAds::ShowOnInstance();
}

sb::Routine AdsBlackImage::AdsLoadingtime(bool mrec) {
    if (blackimg) blackimg->setSwitchedOn(true);
    co_await sb::waitRealSeconds(0.8);
    if (mrec) SideBannerAds::ShowOnInstance();
    if (auto* ads = world().service<sb::AdMediation>()) ads->showInterstitial(sb::Advertiser::AdNetwork);
    co_await sb::waitRealSeconds(0.1);
    if (blackimg) blackimg->setSwitchedOn(false);
    --overlaysRunning_;
}

void AdsBlackImage::describe(sb::Describe<AdsBlackImage>& d) {
    d.field("blackimg", &AdsBlackImage::blackimg);
    d.staticField("instance", &AdsBlackImage::instance);
}
