#pragma once
// The review stand-in's star-rating dialog over a dimmed game.

#include "desktop/render/ui_painter.h"

namespace app {

class ReviewPainter : public OverlayPainter {
public:
    void paint(sb::World& world, UiFrame& frame) override;
};

}  // namespace app
