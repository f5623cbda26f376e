#pragma once
// Direct ad requests of the game's placements that need no behaviour of their own. Each is
// skipped with an info line in a run without the ad services.

#include "platform/core/world.h"

// The standard banner in the top-right corner, through the ad mediation package.
void ShowTopRightBanner(sb::World& world);
// An interstitial at once, advertiser of the package's choosing, no closing callback.
void ShowInterstitialNow(sb::World& world);
// The app-open ad holder.
bool AppOpenAdLoaded(sb::World& world);
void ShowAppOpenAd(sb::World& world);
