#pragma once
// Components that put something visible in the world. Each kind carries what the window needs
// to draw it, and every kind reports the world-space box it covers.

#include <array>
#include <utility>

#include "platform/core/engine.h"
#include "platform/drawables/bounds.h"

namespace sb {

enum class DrawableKind { Mesh, Sprite, Trail, Particles };
template <>
struct EnumNames<DrawableKind> {
    static constexpr std::array values = {std::pair{DrawableKind::Mesh, "Mesh"}, std::pair{DrawableKind::Sprite, "Sprite"},
                                          std::pair{DrawableKind::Trail, "Trail"}, std::pair{DrawableKind::Particles, "Particles"}};
};

class Drawable : public Component {
public:
    virtual DrawableKind kind() const = 0;
    // The box around what this component draws now, in world space.
    virtual Bounds worldBounds() const = 0;

    static void describe(Describe<Drawable>&) {}
};

}  // namespace sb
