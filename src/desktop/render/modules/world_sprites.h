#pragma once
// Pictures placed in the world (stickers along the course): the sprite on a quad in the
// object's local xy plane, its size in world units.

#include "desktop/render/scene_module.h"

namespace app {

class WorldSprites : public SceneModule {
public:
    void collect(sb::World& world, SceneFrame& frame) override;
};

}  // namespace app
