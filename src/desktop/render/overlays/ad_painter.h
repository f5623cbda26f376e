#pragma once
// The desktop test ads as a player sees them: banners in their corners (under the game's
// dialogs), and over everything the full-screen interstitial (a countdown, then a close
// control), the rewarded video (a progress bar; closing early forfeits the reward) and the
// app-open ad.

#include "desktop/render/ui_painter.h"

namespace app {

class BannerPainter : public OverlayPainter {
public:
    void paint(sb::World& world, UiFrame& frame) override;
};

class FullScreenAdPainter : public OverlayPainter {
public:
    void paint(sb::World& world, UiFrame& frame) override;
};

}  // namespace app
