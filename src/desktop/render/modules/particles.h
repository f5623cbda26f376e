#pragma once
// Particles of the emitters (fireworks, dust, confetti, showers): round spots of the
// emitter's size and colour, fading over their life.

#include "desktop/render/scene_module.h"

namespace app {

class Particles : public SceneModule {
public:
    void collect(sb::World& world, SceneFrame& frame) override;
};

}  // namespace app
