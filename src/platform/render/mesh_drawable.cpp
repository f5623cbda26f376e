/*
 * Gives the drawable its world bounds, worked out anew from the current transform on each call,
 * and describes its fields by name.
 */
#include "platform/render/mesh_drawable.h"

namespace sb {

Bounds MeshDrawable::worldBounds() const { return transformBounds(transform().worldMatrix(), localBounds()); }

void MeshDrawable::describe(Describe<MeshDrawable>& d) {
    d.field("shape", &MeshDrawable::shape)
        .field("size", &MeshDrawable::size)
        .field("center", &MeshDrawable::center)
        .field("color", &MeshDrawable::color);
}

SB_REGISTER_TYPE(MeshDrawable);

}  // namespace sb
