#pragma once
// Draws the on-screen riding controls while they are shown, brighter while held.

#include "desktop/input/sdl_input.h"
#include "desktop/render/ui_painter.h"

namespace app {

class TouchControlsPainter : public OverlayPainter {
public:
    explicit TouchControlsPainter(const TouchRidingState& state) : state_(state) {}
    void paint(sb::World& world, UiFrame& frame) override;

private:
    const TouchRidingState& state_;
};

}  // namespace app
