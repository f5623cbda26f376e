#pragma once
// Measures its object once, when it first wakes, and derives a camera distance and height from
// the object's size in its own axes, so objects of different sizes can be framed alike.

#include "platform/core/engine.h"
#include "platform/drawables/bounds.h"

class SelfCameraConfig : public sb::Behaviour {
    SB_COMPONENT(SelfCameraConfig)
public:
    bool automatic = true;
    sb::Bounds combinedBounds;  // left as the scene set it: the measurement keeps its own box
    float distance = 10;
    float height = 5;

    void onWake() override;
    void SetCameraSettings();

    // The largest half-extent of the world box around every drawable of the object and its
    // active descendants, trails and particles left out; 0 when nothing is left.
    static float MaxBoundsExtent(const sb::SceneObject& object);

    static void describe(sb::Describe<SelfCameraConfig>& d);

private:
    void frame();
};
