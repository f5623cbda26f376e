#pragma once
// Where the desktop stand-ins of the phone services sit on the canvas (reference pixels):
// banners in their corners, the controls of a full-screen test ad, the review dialog's stars
// and buttons. Drawing and the pointer share it, so a press lands on what is drawn.

#include <array>

#include "platform/ads/ad_screen.h"
#include "platform/ui/screen_rect.h"

namespace app {

using Box = sb::ScreenRect::Box;

// A banner of its size (in density-independent pixels, one reference pixel each) in its place.
Box bannerBox(const Box& canvas, sb::BannerPosition position, sb::AdSize size);

struct FullScreenAdLayout {
    Box close;     // the close control, top right
    Box progress;  // rewarded videos: the bar along the bottom
    Box title;
    Box subtitle;
    // A rewarded video's promotion: the game's picture, its title and line, the reward's
    // countdown above the bar.
    Box picture, promotionTitle, promotionLine, countdown;
    static FullScreenAdLayout of(const Box& canvas);
};

struct ReviewDialogLayout {
    Box panel, title, prompt;
    std::array<Box, 5> stars;
    Box notNow, submit;
    static ReviewDialogLayout of(const Box& canvas);
};

}  // namespace app
