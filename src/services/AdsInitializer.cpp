/*
 * Calls initialise on the ad mediation service at wake, or logs its absence.
 */
#include "services/AdsInitializer.h"

#include "platform/ads/ad_mediation.h"

void AdsInitializer::onWake() {
    if (auto* ads = world().service<sb::AdMediation>())
        ads->initialise();
    else
        sb::Log::info("No ad mediation package in this run; nothing to initialise");
}
