#pragma once
// The authoring debug drawing over the world (--debug-draw): what debug overlay sources
// draw (waypoints, paths) and the outlines of every collider, trigger volumes in yellow.

#include "desktop/render/scene_module.h"

namespace app {

class DebugOverlay : public SceneModule {
public:
    void collect(sb::World& world, SceneFrame& frame) override;
};

}  // namespace app
