/*
 * Fills a scene pass with one module for each kind of drawable, handing ownership of each to the
 * pass.
 */
#include "app/render/scene_modules.h"

#include "app/render/modules/bike_figures.h"
#include "app/render/modules/course_profiles.h"
#include "app/render/modules/debug_overlay.h"
#include "app/render/modules/mesh_shapes.h"
#include "app/render/modules/particles.h"
#include "app/render/modules/trails.h"
#include "app/render/modules/world_sprites.h"
#include "app/render/scene_pass.h"

namespace app {

// The modules are added in a fixed order, with the debug overlay after the others and only when
// asked for.
void addSceneModules(ScenePass& pass, bool debugOverlay) {
    pass.addModule(std::make_unique<CourseProfiles>());
    pass.addModule(std::make_unique<MeshShapes>());
    pass.addModule(std::make_unique<BikeFigures>());
    pass.addModule(std::make_unique<WorldSprites>());
    pass.addModule(std::make_unique<Trails>());
    pass.addModule(std::make_unique<Particles>());
    if (debugOverlay) pass.addModule(std::make_unique<DebugOverlay>());
}

}  // namespace app
