#pragma once
// Where a slider's track and handle sit in its rectangle: shared by drawing and dragging so
// the handle stays under the finger.

#include <algorithm>

#include "platform/ui/ui.h"

namespace app {

struct SliderTrack {
    float left, width;  // the handle's centre travels over [left, left + width]
    float middleY;
    float thickness;  // of the track
    float handle;     // diameter

    static SliderTrack of(const sb::ScreenRect::Box& box) {
        SliderTrack t{};
        t.thickness = std::max(4.0f, box.height * 0.3f);
        t.handle = std::max(t.thickness * 1.8f, box.height * 0.8f);
        t.left = box.x + t.handle / 2;
        t.width = std::max(box.width - t.handle, 1.0f);
        t.middleY = box.y + box.height / 2;
        return t;
    }
    float fractionAt(float x) const { return std::clamp((x - left) / width, 0.0f, 1.0f); }
    float xAt(float fraction) const { return left + width * fraction; }
};

inline float sliderFraction(const sb::Slider& s) {
    float span = s.maxValue - s.minValue;
    return span == 0 ? 0 : std::clamp((s.value - s.minValue) / span, 0.0f, 1.0f);
}

}  // namespace app
