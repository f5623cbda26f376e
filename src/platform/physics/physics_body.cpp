/*
 * Keeps a body's velocity, settings and not-yet-applied forces on the component, and works with
 * the Box2D body whenever there is one. Bodies form trees through root_ and parts_, so a velocity,
 * a force or a change to kinematic given to one body also reaches the parts below it. Forces are
 * gathered in pending_ and reported to the simulation, while velocities are written to Box2D at
 * once. Changed settings are handed over through refreshBody. Without a simulation the setters
 * still update the component's own values.
 */
#include "platform/physics/physics_body.h"

#include <algorithm>

#include "platform/physics/physics_simulation.h"
#include "platform/physics/plane.h"

namespace sb {

// Unlinks both ways, so neither the root's list nor a part's root_ is left pointing at a destroyed
// body.
PhysicsBody::~PhysicsBody() {
    if (sim_) sim_->detach(*this);
    if (root_) root_->removePart(*this);
    for (PhysicsBody* part : parts_) part->root_ = nullptr;
}

void PhysicsBody::onEnable() {
    if (PhysicsSimulation* sim = PhysicsSimulation::of(world())) sim->attach(*this);
}

void PhysicsBody::onDisable() {
    if (sim_) sim_->detach(*this);
    // Forces gathered before switching off must not act when the body is enabled again.
    pending_ = {};
}

PhysicsBody& PhysicsBody::assemblyRoot() {
    PhysicsBody* b = this;
    while (b->root_) b = b->root_;
    return *b;
}

// Adding the same part twice does nothing, so a wheel can be joined again freely. A part under
// another root leaves it first, or its mass would count in both. Never add a body's own ancestor:
// the walks up and down the tree would not end.
void PhysicsBody::addPart(PhysicsBody& part) {
    if (&part == this || part.root_ == this) return;
    if (part.root_) part.root_->removePart(part);
    part.root_ = this;
    parts_.push_back(&part);
}

void PhysicsBody::removePart(PhysicsBody& part) {
    std::erase(parts_, &part);
    if (part.root_ == this) part.root_ = nullptr;
}

void PhysicsBody::applyToAssembly(const std::function<void(PhysicsBody&)>& f) {
    f(*this);
    for (PhysicsBody* part : parts_) part->applyToAssembly(f);
}

// Counts this body and what hangs below it, not the root above.
float PhysicsBody::totalMass() const {
    float m = mass;
    for (PhysicsBody* part : parts_) m += part->totalMass();
    return m;
}

Vec3 PhysicsBody::velocity() const {
    if (body_) return plane::fromB2(body_->GetLinearVelocity());
    return {0, vy_, vz_};
}

void PhysicsBody::setVelocity(Vec3 v) {
    // The parts move with the main body: their own turning (a wheel rolling on) stops, so a
    // bike set still stays still instead of driving off on its spinning wheels.
    PhysicsBody& root = assemblyRoot();
    // Read before the loop, so that every part gets the spin the root had at the start.
    float rootSpin = root.angularVelocity();
    applyToAssembly([&](PhysicsBody& b) {
        b.vz_ = v.z;
        b.vy_ = v.y;
        if (b.body_ && b.kind != BodyKind::Static) {
            b.body_->SetLinearVelocity(plane::toB2(v));
            if (&b != &root) b.setAngularVelocity(rootSpin);
            if (v.z != 0 || v.y != 0) b.body_->SetAwake(true);
        }
    });
}

float PhysicsBody::angularVelocity() const { return plane::fromB2Angular(body_ ? body_->GetAngularVelocity() : w_); }

void PhysicsBody::setAngularVelocity(float radiansPerSecond) {
    // Box2D would keep turning a body whose rotation is frozen at a speed set from outside.
    w_ = lockRotation ? 0 : plane::toB2Angular(radiansPerSecond);
    // The value is kept in w_ even with no Box2D body, in Box2D's sense of rotation;
    // angularVelocity() turns it back.
    if (body_ && kind != BodyKind::Static) {
        body_->SetAngularVelocity(w_);
        if (w_ != 0) body_->SetAwake(true);
    }
}

void PhysicsBody::setKinematic(bool on) {
    applyToAssembly([on](PhysicsBody& b) {
        if (b.kind == BodyKind::Static) return;
        b.setKind(on ? BodyKind::Kinematic : BodyKind::Dynamic);
    });
}

void PhysicsBody::setKind(BodyKind k) {
    if (kind == k) return;
    kind = k;
    if (k != BodyKind::Dynamic) {
        // A body that stops being pushed around stands still.
        vz_ = vy_ = w_ = 0;
        pending_ = {};
    }
    if (sim_) sim_->refreshBody(*this);
}

void PhysicsBody::setMass(float m) {
    // Kept above zero because distributeForce divides by the total mass.
    mass = std::max(m, 1e-4f);
    if (sim_) sim_->refreshBody(*this);
}

void PhysicsBody::setConstraints(bool freezeZ, bool freezeY, bool freezeRot) {
    lockPositionZ = freezeZ;
    lockPositionY = freezeY;
    lockRotation = freezeRot;
    if (sim_) sim_->refreshBody(*this);
}

void PhysicsBody::distributeForce(Vec3 f, ForceKind mode) {
    // With a chassis of 100 and two wheels of 10, a Force of 240 gives 200 and 20 and 20, so each
    // part accelerates at 2; an Impulse of 240 changes each part's speed by 2. The other two kinds
    // ignore mass and go to each part whole.
    float total = totalMass();
    applyToAssembly([&](PhysicsBody& b) {
        Pending& p = b.pending_;
        switch (mode) {
            case ForceKind::Force:  // the assembly accelerates as one body of its total mass
                p.force[0] += f.z * (b.mass / total);
                p.force[1] += f.y * (b.mass / total);
                break;
            case ForceKind::Acceleration:
                p.accel[0] += f.z;
                p.accel[1] += f.y;
                break;
            case ForceKind::Impulse:
                p.deltaV[0] += f.z / total;
                p.deltaV[1] += f.y / total;
                break;
            case ForceKind::VelocityStep:
                p.deltaV[0] += f.z;
                p.deltaV[1] += f.y;
                break;
        }
        p.any = true;
        if (b.sim_) b.sim_->noticePending(b);
    });
}

void PhysicsBody::addForce(Vec3 force, ForceKind mode) {
    if (kind != BodyKind::Dynamic) return;
    distributeForce(force, mode);
}

// Acts on this body alone, not on its parts. With an inertia of 4, an Acceleration of 3 adds a
// torque of 12 and an Impulse of 8 adds 2 rad/s.
void PhysicsBody::addTorque(float torque, ForceKind mode) {
    if (kind != BodyKind::Dynamic) return;
    float t = plane::toB2Angular(torque);
    float inertia = body_ ? body_->GetInertia() : mass * 0.1f;
    // Box2D can report zero inertia, as with a frozen rotation, and the Impulse case divides by
    // it.
    if (inertia <= 0) inertia = 1;
    switch (mode) {
        case ForceKind::Force:
            pending_.torque += t;
            break;
        case ForceKind::Acceleration:
            pending_.torque += t * inertia;
            break;
        case ForceKind::Impulse:
            pending_.deltaW += t / inertia;
            break;
        case ForceKind::VelocityStep:
            pending_.deltaW += t;
            break;
    }
    pending_.any = true;
    if (sim_) sim_->noticePending(*this);
}

void PhysicsBody::placementChanged() {
    if (sim_) sim_->noticeMoved(*this);
}

void PhysicsBody::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void PhysicsBody::describe(Describe<PhysicsBody>& d) {
    d.field("kind", &PhysicsBody::kind)
        .field("mass", &PhysicsBody::mass)
        .field("inertia", &PhysicsBody::inertia)
        .field("linearDamping", &PhysicsBody::linearDamping)
        .field("angularDamping", &PhysicsBody::angularDamping)
        .field("gravityScale", &PhysicsBody::gravityScale)
        .field("lockPositionZ", &PhysicsBody::lockPositionZ)
        .field("lockPositionY", &PhysicsBody::lockPositionY)
        .field("lockRotation", &PhysicsBody::lockRotation)
        .field("continuousCollision", &PhysicsBody::continuousCollision)
        .field("canSleep", &PhysicsBody::canSleep);
}
}  // namespace sb
