/*
 * Hands the scene pass its modules; the pass owns them and runs them in the order given here on
 * each draw, which is also the order in which their entries are gathered.
 */
#include "desktop/render/scene_modules.h"

#include "desktop/render/modules/bike_figures.h"
#include "desktop/render/modules/course_profiles.h"
#include "desktop/render/modules/debug_overlay.h"
#include "desktop/render/modules/mesh_shapes.h"
#include "desktop/render/modules/particles.h"
#include "desktop/render/modules/trails.h"
#include "desktop/render/modules/world_sprites.h"
#include "desktop/render/scene_pass.h"

namespace app {

void addSceneModules(ScenePass& pass, bool debugOverlay) {
    pass.addModule(std::make_unique<CourseProfiles>());
    pass.addModule(std::make_unique<MeshShapes>());
    pass.addModule(std::make_unique<BikeFigures>());
    pass.addModule(std::make_unique<WorldSprites>());
    pass.addModule(std::make_unique<Trails>());
    pass.addModule(std::make_unique<Particles>());
    // Without the flag the overlay is not created at all, so it adds no work to a frame.
    if (debugOverlay) pass.addModule(std::make_unique<DebugOverlay>());
}

}  // namespace app
