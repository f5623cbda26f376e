#pragma once
// The ad packages as game code sees them, and their test doubles.

#include "platform/ads/ad_mediation.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/banner.h"
#include "platform/ads/scripted_ads.h"
