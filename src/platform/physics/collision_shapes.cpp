/*
 * Keeps collider settings and hands them on to Box2D fixtures. Enabling attaches a shape to the
 * world's simulation; disabling or destroying it detaches it. In between, edits take one of two
 * ways: filter and material values are written straight onto the present fixtures, while geometry,
 * trigger state and placement only ask the simulation to look at the shape again. Concrete shapes
 * supply outline(), whose points already include the offset.
 */
#include "platform/physics/collision_shapes.h"

#include <box2d/box2d.h>

#include "platform/physics/physics_body.h"
#include "platform/physics/physics_simulation.h"

namespace sb {

CollisionShape::~CollisionShape() {
    // The derived shape is already gone here, so outline() can no longer be called on the way out.
    if (sim_) sim_->detach(*this);
}

void CollisionShape::onEnable() {
    if (PhysicsSimulation* sim = PhysicsSimulation::of(world())) sim->attach(*this);
}

void CollisionShape::onDisable() {
    if (sim_) sim_->detach(*this);
}

PhysicsBody* CollisionShape::attachedBody() const {
    // The walk starts at the shape's own object, so a body there wins over one on a parent.
    for (SceneObject* o = &object(); o; o = o->parent())
        if (PhysicsBody* b = o->findComponent<PhysicsBody>()) return b;
    return nullptr;
}

void CollisionShape::applyFilter() {
    b2Filter f;
    // Clamping keeps the shift inside the 16 category bits: layer 3 gives 0x0008, and layer 20
    // counts as 15 and gives 0x8000.
    f.categoryBits = static_cast<std::uint16_t>(1u << std::clamp(layer, 0, 15));
    f.maskBits = static_cast<std::uint16_t>(mask & 0xFFFF);
    for (b2Fixture* fx : fixtures_) fx->SetFilterData(f);
    if (sim_) sim_->collisionFilterChanged(*this);
}

void CollisionShape::applyMaterial() {
    for (b2Fixture* fx : fixtures_) {
        fx->SetFriction(friction);
        fx->SetRestitution(bounciness);
    }
}

void CollisionShape::setTrigger(bool on) {
    if (isTrigger == on) return;
    isTrigger = on;
    reshape();  // density and sensing both change: build anew
}

void CollisionShape::setLayer(int l) {
    layer = l;
    applyFilter();
}

void CollisionShape::setMask(int m) {
    mask = m;
    applyFilter();
}

void CollisionShape::setFriction(float f) {
    friction = f;
    applyMaterial();
}

void CollisionShape::setBounciness(float b) {
    bounciness = b;
    applyMaterial();
}

void CollisionShape::reshape() {
    // Marks the outline itself as changed; a mere move, in placementChanged, leaves this flag
    // alone.
    dirty_ = true;
    if (sim_) sim_->lookAgain(*this);
}

void CollisionShape::placementChanged() {
    if (sim_) sim_->lookAgain(*this);
}

void CollisionShape::describe(Describe<CollisionShape>& d) {
    d.field("isTrigger", &CollisionShape::isTrigger)
        .field("offset", &CollisionShape::offset)
        .field("layer", &CollisionShape::layer)
        .field("mask", &CollisionShape::mask)
        .field("friction", &CollisionShape::friction)
        .field("bounciness", &CollisionShape::bounciness)
        .field("density", &CollisionShape::density);
}

CollisionShape::Outline BoxShape::outline() const {
    Outline o;
    Vec3 h = size * 0.5f;
    // Counterclockwise with z to the right and y up. A size of (1, 2, 4) gives corners at y -1 and
    // 1, z -2 and 2, around the offset.
    o.points = {offset + Vec3(0, -h.y, -h.z), offset + Vec3(0, -h.y, h.z), offset + Vec3(0, h.y, h.z), offset + Vec3(0, h.y, -h.z)};
    return o;
}

void BoxShape::describe(Describe<BoxShape>& d) {
    d.inherit<CollisionShape>();
    d.field("size", &BoxShape::size);
}

CollisionShape::Outline CircleShape::outline() const {
    Outline o;
    o.circle = true;
    o.points = {offset};
    o.radius = radius;
    return o;
}

void CircleShape::describe(Describe<CircleShape>& d) {
    d.inherit<CollisionShape>();
    d.field("radius", &CircleShape::radius);
}

CollisionShape::Outline PolygonShape::outline() const {
    Outline o;
    for (Vec3 p : points) o.points.push_back(p + offset);
    return o;
}

void PolygonShape::describe(Describe<PolygonShape>& d) {
    d.inherit<CollisionShape>();
    d.field("points", &PolygonShape::points);
}

CollisionShape::Outline PolylineShape::outline() const {
    Outline o;
    o.chain = true;
    o.closed = closed;
    // The offset goes onto copies, so the turn below leaves the authored points alone: z 0, 5, 9
    // ridden on the left comes out as 9, 5, 0.
    for (Vec3 p : points) o.points.push_back(p + offset);
    // Box2D meets a chain from the right of its direction: turn a left-ridden line around.
    if (rideSide == RideSide::Left) std::reverse(o.points.begin(), o.points.end());
    return o;
}

void PolylineShape::describe(Describe<PolylineShape>& d) {
    d.inherit<CollisionShape>();
    d.field("points", &PolylineShape::points).field("closed", &PolylineShape::closed).field("rideSide", &PolylineShape::rideSide);
}

}  // namespace sb
