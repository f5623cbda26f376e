#pragma once
// The 3D view is gathered by small modules, one per kind of drawable component: each turns
// its components into entries of the frame's draw list.

#include "app/render/camera_view.h"
#include "app/render/draw_list.h"
#include "app/render/mesh_library.h"
#include "app/render/sprite_textures.h"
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
