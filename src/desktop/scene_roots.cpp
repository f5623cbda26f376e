/*
 * Joins the active scene's roots and the persistent ones; with no active scene only the persistent
 * roots are returned.
 */
#include "desktop/scene_roots.h"

namespace app {

std::vector<sb::SceneObject*> drawnRoots(sb::World& world) {
    std::vector<sb::SceneObject*> roots;
    if (sb::Scene* active = world.scenes().active()) roots = active->roots();
    auto kept = world.scenes().persistent().roots();
    roots.insert(roots.end(), kept.begin(), kept.end());
    return roots;
}

}  // namespace app
