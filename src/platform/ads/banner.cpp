/*
 * Looks up a banner position's listed name, with "?" as fallback.
 */
#include "platform/ads/banner.h"

namespace sb {

const char* bannerPositionName(BannerPosition p) {
    for (auto& [v, n] : EnumNames<BannerPosition>::values)
        if (v == p) return n;
    return "?";
}

}  // namespace sb
