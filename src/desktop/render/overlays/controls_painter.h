#pragma once
// The controls screen over a dimmed game: the riding actions and their keys, the box being
// changed asking for a key, the one the arrows are on outlined.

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
