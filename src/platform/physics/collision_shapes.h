#pragma once
// Colliders: the shapes a body touches the world with. A collider belongs to the nearest
// physics body on its object or an ancestor; a collider with no body anywhere above it is
// fixed to the world (ground, walls, trigger volumes). While its body is out of the
// simulation (object inactive, body disabled) so is the collider.
//
// Shapes are authored in the object's local space like any 3D placement; the physics takes
// their projection on the (z, y) plane, so x is ignored.

#include <cstdint>
#include <vector>

#include "platform/core/engine.h"

class b2Fixture;

namespace sb {

class PhysicsBody;
class PhysicsSimulation;

// Watches its object's placement while in the simulation, so that a step looks again only at
// colliders that moved (or whose outline changed).
class CollisionShape : public Component, private PlacementWatch {
public:
    ~CollisionShape() override;

    bool isTrigger = false;  // a trigger volume: reports entries, pushes nothing
    Vec3 offset{0};          // local space of the object
    int layer = 0;           // 0 to 15: what this collider is
    int mask = 0xFFFF;       // the layers it collides with (bit n = layer n)
    float friction = 0.6f;
    float bounciness = 0;  // 0 to 1
    float density = 1;     // shares of the body's mass between its colliders

    // Changes that take effect at once.
    void setTrigger(bool on);
    void setLayer(int l);
    void setMask(int m);
    void setFriction(float f);
    void setBounciness(float b);
    // After editing the shape's geometry: it is rebuilt before the next fixed step.
    void reshape();

    // The body this collider moves with, or null for a collider fixed to the world; valid
    // until that body is destroyed at the end of a frame.
    PhysicsBody* attachedBody() const;
    bool isInSimulation() const { return !fixtures_.empty(); }
    const std::vector<b2Fixture*>& box2dFixtures() const { return fixtures_; }

    void onEnable() override;
    void onDisable() override;

    static void describe(Describe<CollisionShape>& d);

    // Outline points in the object's local space (offset included); circles give their centre.
    struct Outline {
        std::vector<Vec3> points;
        float radius = 0;  // circles
        bool circle = false;
        bool chain = false;  // an open or closed polyline, one-sided
        bool closed = false;
    };
    virtual Outline outline() const = 0;

private:
    friend class PhysicsSimulation;
    void applyFilter();
    void applyMaterial();
    void placementChanged() override;

    PhysicsSimulation* sim_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    PhysicsBody* body_ = nullptr;  // body the fixtures hang on (null: the world's ground)
    std::uint32_t bodyIncarnation_ = 0;
    std::uint64_t seenChanges_ = 0;  // relative to its body, to notice edits of placement
    std::uint32_t serial_ = 0;       // order of entry into the simulation
    bool dirty_ = true;
    bool queued_ = false;         // in the simulation's list of colliders to look at again
    bool onHostsObject_ = false;  // on the object of the body it was last built on
};

// An axis-aligned box in the object's space; size along z and y count.
class BoxShape : public CollisionShape {
    SB_COMPONENT(BoxShape)
public:
    Vec3 size{1};
    Outline outline() const override;
    static void describe(Describe<BoxShape>& d);
};

class CircleShape : public CollisionShape {
    SB_COMPONENT(CircleShape)
public:
    float radius = 0.5f;
    Outline outline() const override;
    static void describe(Describe<CircleShape>& d);
};

// A convex polygon of 3 to 8 points (a concave outline is replaced by its hull).
class PolygonShape : public CollisionShape {
    SB_COMPONENT(PolygonShape)
public:
    std::vector<Vec3> points;
    Outline outline() const override;
    static void describe(Describe<PolygonShape>& d);
};

// Which side of a polyline bodies ride on, looking along its points. Ground drawn with z
// growing to the right and y up, its points listed left to right, is ridden on its Left.
enum class RideSide { Left, Right };
template <>
struct EnumNames<RideSide> {
    static constexpr std::array values = {std::pair{RideSide::Left, "Left"}, std::pair{RideSide::Right, "Right"}};
};

// A one-sided polyline: ground, ramps, the inside of loops. Bodies meet it only from its
// ride side, so they can come up through it from behind.
class PolylineShape : public CollisionShape {
    SB_COMPONENT(PolylineShape)
public:
    std::vector<Vec3> points;
    bool closed = false;
    RideSide rideSide = RideSide::Left;
    Outline outline() const override;
    static void describe(Describe<PolylineShape>& d);
};

}  // namespace sb
