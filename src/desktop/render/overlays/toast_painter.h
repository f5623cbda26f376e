#pragma once
// The toast on screen: a dark rounded-looking strip low in the middle with its text, fading
// in and out over its last and first fifth of a second.

#include "desktop/render/ui_painter.h"

namespace app {

class ToastPainter : public OverlayPainter {
public:
    void paint(sb::World& world, UiFrame& frame) override;
};

}  // namespace app
