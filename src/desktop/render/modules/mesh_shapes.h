#pragma once
// Boxes, upright cylinders and spheres of the mesh drawables.

#include "desktop/render/scene_module.h"

namespace app {

class MeshShapes : public SceneModule {
public:
    void collect(sb::World& world, SceneFrame& frame) override;
};

}  // namespace app
