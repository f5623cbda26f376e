#pragma once
// The banner enumerations under the names the game's code uses.

#include "platform/ads/banner.h"

using BannerPosition = sb::BannerPosition;
using BannerType = sb::BannerType;
