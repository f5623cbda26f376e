#pragma once
// Mesa's software renderer turns each shader into machine code only when a draw first uses it
// with a new combination of state (blending, depth, the kind of texture bound: its filter and
// whether each side is a power of two), tens of milliseconds each. The renderer draws one of
// every combination its passes use into a small target of its own when it starts, so that a
// run's first frame costs what a later one does.

#include "desktop/render/scene_pass.h"
#include "desktop/render/ui_batch.h"

namespace app {

void warmUpShaders(ScenePass& scene, UiBatch& ui, SpriteTextures& sprites, const GlTexture& disc);

}  // namespace app
