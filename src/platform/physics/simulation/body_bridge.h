#pragma once
// The physics bodies' Box2D bodies: made when a body first steps, made to follow what game
// code sets on the component (kind, damping, mass, constraints, forces, velocity changes) and
// where it places the transform (a teleport; a kinematic body sweeps to its new pose over the
// frame's steps so it pushes what it meets), and destroyed when it leaves. Each step prepares
// the bodies noted since the last (attend), in the order of bodies. Part of
// PhysicsSimulation's step (physics_simulation.h); main thread only; lengths in world units
// (metres), angles in radians, times in seconds.

#include <vector>

#include "platform/physics/physics_simulation.h"
#include "platform/physics/simulation/marked_list.h"

namespace sb {

class PhysicsSimulation::BodyBridge {
public:
    explicit BodyBridge(Impl& impl) : impl_(impl) {}

    // Makes a Box2D body for each body in the simulation that has none, and orders the bodies
    // parents first (stable: otherwise in the order they entered).
    void takeInNew();
    void destroy(PhysicsBody& pb);
    // Brings the component's kind, damping, sleeping, mass and constraint into Box2D now.
    void refresh(PhysicsBody& pb);

    // Something of the body (mass, placement, constraint, pending forces) waits for the
    // next step.
    void attend(PhysicsBody& pb);
    void forget(PhysicsBody& pb) { attention_.remove(pb); }
    // Before a step with `stepsLeft` steps of `dt` seconds left in the frame: every body
    // (`all`) or those noted, in the order of bodies.
    void prepare(bool all, int stepsLeft, float dt);

private:
    void create(PhysicsBody& pb);
    void applyMass(PhysicsBody& pb);
    void ensureConstraint(PhysicsBody& pb);
    // Game code moved the transform since physics last placed or wrote it.
    void followPlacement(PhysicsBody& pb, int stepsLeft, float dt);
    void applyPending(PhysicsBody& pb);
    void prepareBody(PhysicsBody& pb, int stepsLeft, float dt);

    Impl& impl_;
    // Bodies whose mass, placement, constraint or pending forces changed since the last step,
    // each once, in no order.
    physics::MarkedList<PhysicsBody, &PhysicsBody::attending_> attention_;
    std::vector<PhysicsBody*> preparing_;  // this step's, taken from attention
};

}  // namespace sb
