#pragma once
// Texts at their font size scaled to the window, wrapped to their rectangle, aligned in it.

#include "desktop/render/ui_painter.h"

namespace app {

class TextPainter : public WidgetPainter {
public:
    void paint(sb::SceneObject& object, const sb::ScreenRect::Box& box, UiFrame& frame) override;
};

}  // namespace app
