#pragma once
// Course pieces drawn from an outline in the (z, y) plane, extruded across the lane (x):
//   Ground  a height line (z rising) filled down to `depth` below its lowest point, with a
//           strip of `surfaceColor` along the top (grass, tarmac);
//   Band    a track of thickness `depth` along a polyline: loops, curved ramps, bridges.
//           The thickness lies on the right of the point order, the side a bike does not
//           ride on for a polyline ridden on its left (as ground and loop colliders are);
//   Solid   a closed convex outline: kickers, wedges, blocks.
// Points are in the object's local space like collider points; x is ignored.

#include <cstdint>
#include <vector>

#include "platform/drawables/drawable.h"

namespace sb {

enum class ProfileStyle { Ground, Band, Solid };
template <>
struct EnumNames<ProfileStyle> {
    static constexpr std::array values = {std::pair{ProfileStyle::Ground, "Ground"}, std::pair{ProfileStyle::Band, "Band"},
                                          std::pair{ProfileStyle::Solid, "Solid"}};
};

class ProfileDrawable : public Drawable {
    SB_COMPONENT(ProfileDrawable)
public:
    ProfileStyle style = ProfileStyle::Ground;
    std::vector<Vec3> points;
    bool closed = false;  // Band: the last point joins the first (a full loop)
    float depth = 4;      // Ground: below the lowest point; Band: thickness
    float width = 6;      // across the lane
    Color color{0.55f, 0.42f, 0.3f, 1};
    Color surfaceColor{0.35f, 0.62f, 0.28f, 1};  // Ground's top strip; alpha 0 for none
    float surfaceDepth = 0.25f;

    DrawableKind kind() const override { return DrawableKind::Mesh; }
    Bounds worldBounds() const override;
    Bounds localBounds() const;
    // Changes whenever a field that shapes the mesh does: the window rebuilds it then.
    std::uint64_t shapeStamp() const;

    static void describe(Describe<ProfileDrawable>& d);
};

}  // namespace sb
