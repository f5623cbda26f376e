#pragma once
// The on-screen debug text: its latest lines in the top-left corner, small, on a dark strip.

#include "desktop/render/ui_painter.h"

namespace app {

class DebugTextPainter : public OverlayPainter {
public:
    void paint(sb::World& world, UiFrame& frame) override;
};

}  // namespace app
