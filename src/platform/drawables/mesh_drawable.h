#pragma once
// A solid shape: a box, an upright cylinder or a sphere, sized in the object's own units.

#include "platform/drawables/drawable.h"

namespace sb {

enum class MeshShape { Box, Cylinder, Sphere };
template <>
struct EnumNames<MeshShape> {
    static constexpr std::array values = {std::pair{MeshShape::Box, "Box"}, std::pair{MeshShape::Cylinder, "Cylinder"},
                                          std::pair{MeshShape::Sphere, "Sphere"}};
};

class MeshDrawable : public Drawable {
    SB_COMPONENT(MeshDrawable)
public:
    MeshShape shape = MeshShape::Box;
    // Full size along local x, y and z; a cylinder stands along y, a sphere fills the box.
    Vec3 size{1, 1, 1};
    Vec3 center{0};  // local offset of the shape's middle from the object's origin
    Color color{1, 1, 1, 1};

    DrawableKind kind() const override { return DrawableKind::Mesh; }
    Bounds worldBounds() const override;
    // The shape's box in the object's own units.
    Bounds localBounds() const { return Bounds{center, glm::abs(size) * 0.5f}; }

    static void describe(Describe<MeshDrawable>& d);
};

}  // namespace sb
