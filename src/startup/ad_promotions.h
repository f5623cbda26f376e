#pragma once
// What the desktop's rewarded videos show: the game's own courses and bikes, in turn, each with
// a picture of the game's menu (a loop, a jump, the garage), read from the content's course and
// bike lists.

#include <filesystem>
#include <vector>

#include "platform/ads/ad_screen.h"

namespace app {

// A course then a bike, then the next course and the next bike on sale, and so on; the courses
// left over at the end. Empty when neither list can be read.
std::vector<sb::AdPromotion> gamePromotions(const std::filesystem::path& contentFolder);

}  // namespace app
