#pragma once
// Every kind of 3D drawable the game has, one module each.

namespace app {

class ScenePass;
void addSceneModules(ScenePass& pass, bool debugOverlay);

}  // namespace app
