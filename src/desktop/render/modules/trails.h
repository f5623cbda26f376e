#pragma once
// Trails as ribbons that face the camera, narrowing and fading from the object to the tail.

#include "desktop/render/scene_module.h"

namespace app {

class Trails : public SceneModule {
public:
    void collect(sb::World& world, SceneFrame& frame) override;
};

}  // namespace app
