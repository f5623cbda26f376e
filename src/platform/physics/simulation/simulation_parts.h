#pragma once
// What a PhysicsSimulation keeps between steps: the lists of what is in play and the parts of
// the step, each in a file of its own. The parts reach one another through this.
//
//   entry_log          contacts and overlaps counted per pair, entries handed out after a step
//   kinematic_overlaps the overlaps Box2D does not report (kinematic against fixed or kinematic)
//   body_bridge        the bodies' Box2D bodies: made, prepared for each step, destroyed
//   collider_sync      the colliders' fixtures: built and built again
//   pose_write_back    Box2D's poses written back to the transforms
//
// The step itself (physics_simulation.cpp) runs them in that order of need: colliders and
// bodies prepared, the step, kinematic overlaps, write-back, entries handed out.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/physics_simulation.h"
#include "platform/physics/simulation/body_bridge.h"
#include "platform/physics/simulation/collider_sync.h"
#include "platform/physics/simulation/entry_log.h"
#include "platform/physics/simulation/kinematic_overlaps.h"
#include "platform/physics/simulation/pose_write_back.h"

namespace sb {

class PhysicsSimulation::Impl {
public:
    Impl(PhysicsSimulation& s, b2World& w) : sim(s), b2(w) {}

    PhysicsSimulation& sim;
    b2World& b2;
    b2Body* ground = nullptr;  // carries every collider fixed to the world

    // Null slots are things that left while a pass was running; compacted before each step.
    std::vector<PhysicsBody*> bodies;
    std::vector<CollisionShape*> shapes;
    std::vector<StepParticipant*> participants;
    bool bodiesChanged = true;
    bool holes = false;  // a null slot is waiting in one of the lists
    std::uint32_t nextSerial = 1;

    std::uint64_t frame = ~std::uint64_t(0);
    int stepInFrame = 0;

    // Box2D keeps the history of what was in it even once all of it has left: the broad
    // phase's proxy ids (they decide which fixture of a new contact comes first, and so how its
    // manifold is computed) and the order of its lists. So once everything has left (a scene
    // gave way), the next things to come in (the next scene's) meet a new Box2D world, as they
    // would in a new game: a ride simulates the same whatever was ridden before it.
    bool holdsHistory = false;  // a body or fixture was made in this Box2D world

    EntryLog entries;
    KinematicOverlaps kinematic{b2, entries};
    PoseWriteBack poses;
    BodyBridge bodyBridge{*this};
    ColliderSync colliders{*this};

    // Before a step with `stepsLeft` steps of `dt` seconds left in the frame.
    void prepare(int stepsLeft, float dt);

private:
    void startAfresh();
    void compact();
};

}  // namespace sb
