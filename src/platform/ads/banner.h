#pragma once
// Banner placement shared by the ad mediation package's banner and the ad network's banner views.

#include <array>
#include <utility>

#include "platform/core/field_types.h"

namespace sb {

// Where a banner sits on screen. The values are part of the ad packages' calls.
enum class BannerPosition { TOP = 0, TopLeft = 1, BOTTOMLEFTRECT = 2, TOPRIGHT = 3, BOTTOM = 4 };
template <>
struct EnumNames<BannerPosition> {
    static constexpr std::array values = {std::pair{BannerPosition::TOP, "TOP"}, std::pair{BannerPosition::TopLeft, "TopLeft"},
                                          std::pair{BannerPosition::BOTTOMLEFTRECT, "BOTTOMLEFTRECT"},
                                          std::pair{BannerPosition::TOPRIGHT, "TOPRIGHT"}, std::pair{BannerPosition::BOTTOM, "BOTTOM"}};
};

// Standard banners are the only ones the game asks for.
enum class BannerType { Banner = 0, SmartBanner = 1, Adaptive = 2 };
template <>
struct EnumNames<BannerType> {
    static constexpr std::array values = {std::pair{BannerType::Banner, "Banner"}, std::pair{BannerType::SmartBanner, "SmartBanner"},
                                          std::pair{BannerType::Adaptive, "Adaptive"}};
};

// Ad sizes in density-independent pixels, as the ad networks define them.
struct AdSize {
    int width = 0;
    int height = 0;
    friend bool operator==(AdSize, AdSize) = default;
};
inline constexpr AdSize kStandardBannerSize{320, 50};
inline constexpr AdSize kMediumRectangleSize{300, 250};

const char* bannerPositionName(BannerPosition p);

}  // namespace sb
