/*
 * Turns each enabled mesh drawable on a live object into one entry of the frame's draw list: a
 * shared mesh, a model matrix and a colour. Nothing is drawn here; the scene pass later culls,
 * sorts and draws the entries.
 */
#include "desktop/render/modules/mesh_shapes.h"

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/render/ui_frame.h"
#include "platform/drawables/mesh_drawable.h"

namespace app {

void MeshShapes::collect(sb::World& world, SceneFrame& frame) {
    const GpuMesh& box = frame.meshes.shared("box");
    const GpuMesh& cylinder = frame.meshes.shared("cylinder");
    const GpuMesh& sphere = frame.meshes.shared("sphere");
    for (sb::SceneObject* o : world.allObjects()) {
        if (!o->liveInScene()) continue;
        for (auto* m : o->findComponents<sb::MeshDrawable>()) {
            if (!m->enabled()) continue;
            glm::mat4 model = glm::translate(o->transform().worldMatrix(), m->center);
            // The size acts on the mesh before the centre offset does, so it doesn't stretch the
            // offset: centre (0, 1, 0) with size 2 stays one unit up.
            model = glm::scale(model, m->size);
            switch (m->shape) {
                case sb::MeshShape::Box:
                    frame.list.mesh(box, model, rgba(m->color));
                    break;
                case sb::MeshShape::Sphere:
                    frame.list.mesh(sphere, model, rgba(m->color));
                    break;
                // The turn acts before the size, so size.y is the standing height.
                case sb::MeshShape::Cylinder:
                    // The shared cylinder lies along x; these stand along y.
                    frame.list.mesh(cylinder, glm::rotate(model, glm::radians(90.0f), glm::vec3(0, 0, 1)), rgba(m->color));
                    break;
            }
        }
    }
}

}  // namespace app
