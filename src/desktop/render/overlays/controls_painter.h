#pragma once
// The controls screen over a dimmed game: the riding actions with their keys and controller
// controls, the box being changed asking for one, the one the arrows are on outlined.

#include "desktop/render/ui_painter.h"

namespace app {

class ControlsEditor;

class ControlsPainter : public OverlayPainter {
public:
    explicit ControlsPainter(const ControlsEditor& editor) : editor_(editor) {}
    void paint(sb::World& world, UiFrame& frame) override;

private:
    const ControlsEditor& editor_;
};

}  // namespace app
