#pragma once
// Where the keys are, and what a button does: a ring around the widget that has the keyboard's
// focus while the keys steer, and the tooltip of the focused button or of the one the mouse has
// rested on for a moment, beside it and inside the window.

#include "desktop/render/ui_painter.h"

namespace app {

class FocusPainter : public OverlayPainter {
public:
    explicit FocusPainter(const UiInteraction& interaction) : interaction_(interaction) {}
    void paint(sb::World& world, UiFrame& frame) override;

    static constexpr double kTooltipDelay = 0.6;  // seconds the mouse rests first

private:
    const UiInteraction& interaction_;
};

}  // namespace app
