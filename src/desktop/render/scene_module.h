#pragma once
// The 3D view is gathered by small modules, one per kind of drawable component: each turns
// its components into entries of the frame's draw list.

#include "desktop/render/camera_view.h"
#include "desktop/render/draw_list.h"
#include "desktop/render/mesh_library.h"
#include "desktop/render/sprite_textures.h"
#include "platform/core/world.h"

namespace app {

struct SceneFrame {
    DrawList& list;
    MeshLibrary& meshes;
    SpriteTextures& sprites;
    const CameraView& camera;
};

class SceneModule {
public:
    virtual ~SceneModule() = default;
    virtual void collect(sb::World& world, SceneFrame& frame) = 0;
};

}  // namespace app
