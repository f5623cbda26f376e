#pragma once
// Sliders: a track across the middle of their rectangle, filled up to the value, and a round
// handle at the value.

#include "desktop/render/ui_painter.h"

namespace app {

class SliderPainter : public WidgetPainter {
public:
    void paint(sb::SceneObject& object, const sb::ScreenRect::Box& box, UiFrame& frame) override;
};

}  // namespace app
