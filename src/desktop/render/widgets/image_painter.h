#pragma once
// Images: the sprite (or a plain panel of the image's colour), cut to the fill amount, tinted
// with the button's normal, pressed or disabled colour when the object is a button.

#include "desktop/render/ui_painter.h"

namespace app {

class ImagePainter : public WidgetPainter {
public:
    void paint(sb::SceneObject& object, const sb::ScreenRect::Box& box, UiFrame& frame) override;
};

}  // namespace app
