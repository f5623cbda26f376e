#pragma once
// Which widget a pointer at a canvas point reaches: the topmost drawn object under it that
// catches the pointer (a button, a slider, or a visible image, which blocks what lies below,
// as a modal panel should), then the button or slider on it or on its nearest ancestor.

#include "platform/core/world.h"
#include "platform/ui/ui.h"

namespace app {

struct UiHit {
    sb::Button* button = nullptr;
    sb::Slider* slider = nullptr;
    sb::ScreenRect::Box sliderBox{};  // the slider's rectangle, for drags
};

UiHit hitTest(sb::World& world, const sb::ScreenRect::Box& canvas, sb::Vec2 point);

// Where a pointer at canvas x sets a slider whose rectangle is box: the same track geometry
// the slider is drawn with.
float sliderValueAt(const sb::Slider& slider, const sb::ScreenRect::Box& box, float x);

}  // namespace app
