/*
 * Carries the shape's local box through the object's world matrix, so the reported bounds follow
 * its movement, rotation and scale.
 */
#include "platform/drawables/mesh_drawable.h"

namespace sb {

Bounds MeshDrawable::worldBounds() const { return transformBounds(transform().worldMatrix(), localBounds()); }

void MeshDrawable::describe(Describe<MeshDrawable>& d) {
    d.field("shape", &MeshDrawable::shape)
        .field("size", &MeshDrawable::size)
        .field("center", &MeshDrawable::center)
        .field("color", &MeshDrawable::color);
}
}  // namespace sb
