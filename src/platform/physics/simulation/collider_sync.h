#pragma once
// The colliders' Box2D fixtures: built on the collider's body (or on the ground body that
// carries every collider fixed to the world), and built again before the next step when a
// collider moved against its body, changed its outline, is new, or was left without fixtures
// by its body. The others are as they were: Box2D's own writes move a collider and its body
// alike. Part of PhysicsSimulation's step (physics_simulation.h); main thread only.

#include <vector>

#include "platform/physics/physics_simulation.h"
#include "platform/physics/simulation/marked_list.h"

namespace sb {

class PhysicsSimulation::ColliderSync {
public:
    explicit ColliderSync(Impl& impl) : impl_(impl) {}

    // The collider is looked at again before the next step.
    void queue(CollisionShape& s);
    void unqueue(CollisionShape& s) { toSync_.remove(s); }
    void destroyFixtures(CollisionShape& s);
    // A body's Box2D body is going: its colliders' fixtures go with it and are built again.
    void bodyGone(PhysicsBody& pb);
    // Before a step: every collider (`all`: bodies came or went) or those queued, in the
    // order the colliders entered, as a pass over all of them would go (the order fixtures
    // are made in decides Box2D's proxy ids and so how new contacts are built).
    void sync(bool all);

private:
    void syncShape(CollisionShape& s, bool ownersMayHaveChanged);

    Impl& impl_;
    physics::MarkedList<CollisionShape, &CollisionShape::queued_> toSync_;
    std::vector<CollisionShape*> syncing_;
};

}  // namespace sb
