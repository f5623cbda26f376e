#pragma once
// Bikes and riders from simple solids (see sb::BikeFigure): placed around the wheel bodies
// each frame, the spokes turning with the wheels.

#include "desktop/render/scene_module.h"

namespace app {

class BikeFigures : public SceneModule {
public:
    void collect(sb::World& world, SceneFrame& frame) override;
};

}  // namespace app
