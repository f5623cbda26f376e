/*
 * Carries the state of body components into their Box2D bodies and takes the velocity back when
 * they leave. New bodies are made first, with mass and constraints only marked as due; the
 * colliders are synced next, and then prepare settles what is due just before the participants act
 * and Box2D steps. Between steps, changes either wait on the component with the body noted through
 * attend, or go in at once through refresh. None of this may run inside a Box2D step.
 */
#include "platform/physics/simulation/body_bridge.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/plane.h"
#include "platform/physics/simulation/simulation_parts.h"

namespace sb {

namespace {
constexpr float kMaxSweepTurn = 1.2f;  // radians in one frame; more is a placement, not a motion
}  // namespace

// Relies on compact having removed the null entries. The stable sort puts parents before children
// and keeps the order of entry within a depth; index_ then records that order for prepare.
void PhysicsSimulation::BodyBridge::takeInNew() {
    for (PhysicsBody* pb : impl_.bodies)
        if (!pb->body_) create(*pb);
    std::stable_sort(impl_.bodies.begin(), impl_.bodies.end(), [](PhysicsBody* a, PhysicsBody* b) { return a->depth_ < b->depth_; });
    for (std::size_t i = 0; i < impl_.bodies.size(); ++i) impl_.bodies[i]->index_ = static_cast<std::uint32_t>(i);
}

void PhysicsSimulation::BodyBridge::create(PhysicsBody& pb) {
    Transform& t = pb.transform();
    Vec3 p = t.position();
    Quat q = t.rotation();
    b2BodyDef d;
    d.type = pb.kind == BodyKind::Dynamic ? b2_dynamicBody : pb.kind == BodyKind::Kinematic ? b2_kinematicBody : b2_staticBody;
    d.position = plane::toB2(p);
    d.angle = plane::angleOf(q);
    // The velocity kept while out of the simulation is handed back here; a static body takes none.
    if (pb.kind != BodyKind::Static) {
        d.linearVelocity.Set(pb.vz_, pb.vy_);
        d.angularVelocity = pb.w_;
    }
    d.linearDamping = pb.linearDamping;
    d.angularDamping = pb.angularDamping;
    d.gravityScale = pb.gravityScale;
    d.fixedRotation = pb.lockRotation;
    d.bullet = pb.continuousCollision;
    d.allowSleep = pb.canSleep;
    d.userData.pointer = reinterpret_cast<std::uintptr_t>(&pb);
    pb.body_ = impl_.b2.CreateBody(&d);
    impl_.holdsHistory = true;
    impl_.kinematic.bodiesChanged();
    ++pb.incarnation_;
    pb.keptX_ = p.x;
    pb.baseRotation_ = q;
    pb.baseAngle_ = d.angle;
    pb.lastZ_ = d.position.x;
    pb.lastY_ = d.position.y;
    pb.lastAngle_ = d.angle;
    pb.moved_ = false;
    pb.drivenSteps_ = 0;
    // Mass depends on the fixtures, which this new body does not have yet, so both flags wait for
    // prepareBody, after the collider sync.
    pb.massDirty_ = true;
    pb.constraintDirty_ = true;
    attend(pb);
    // Counts ancestors: 0 for an object without a parent, 2 for a grandchild.
    pb.depth_ = 0;
    for (SceneObject* o = pb.object().parent(); o; o = o->parent()) ++pb.depth_;
}

// Saves the velocity so that a body entering again goes on with it. The fixtures must be forgotten
// while they still exist, since DestroyBody frees them along with the body.
void PhysicsSimulation::BodyBridge::destroy(PhysicsBody& pb) {
    if (!pb.body_) return;
    b2Vec2 v = pb.body_->GetLinearVelocity();
    pb.vz_ = v.x;
    pb.vy_ = v.y;
    pb.w_ = pb.body_->GetAngularVelocity();
    for (b2Fixture* f = pb.body_->GetFixtureList(); f; f = f->GetNext()) impl_.kinematic.forget(f);
    impl_.colliders.bodyGone(pb);
    pb.constraintJoint_ = nullptr;  // Box2D destroys the body's joints with it
    impl_.b2.DestroyBody(pb.body_);
    pb.body_ = nullptr;
    impl_.kinematic.bodiesChanged();
}

// Scales what the fixtures add up to so that the total is the authored mass: fixtures of 4 kg with
// inertia 2 and a mass of 1 give a factor of 0.25 and inertia 0.5. The centre of mass stays where
// the fixtures put it.
void PhysicsSimulation::BodyBridge::applyMass(PhysicsBody& pb) {
    pb.massDirty_ = false;
    b2Body* b = pb.body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    if (md.mass > 0) {
        float k = pb.mass / md.mass;
        md.mass = pb.mass;
        md.I *= k;
    } else {  // only trigger volumes, or none: a point mass with a little inertia
        md.mass = pb.mass;
        md.center.SetZero();
        md.I = pb.mass * 0.1f;
    }
    // Box2D keeps the inertia about the body's origin.
    if (pb.inertia > 0) md.I = pb.inertia + md.mass * b2Dot(md.center, md.center);
    // An authored inertia of 5 with mass 2 and a centre 0.5 off the origin goes in as 5 + 2 x 0.25
    // = 5.5.
    b->SetMassData(&md);
}

// The old joint goes first even when no new one follows, which is how released constraints let go.
// A new joint holds the body where it is now.
void PhysicsSimulation::BodyBridge::ensureConstraint(PhysicsBody& pb) {
    pb.constraintDirty_ = false;
    if (pb.constraintJoint_) {
        impl_.b2.DestroyJoint(pb.constraintJoint_);
        pb.constraintJoint_ = nullptr;
    }
    b2Body* b = pb.body_;
    if (!b || pb.kind != BodyKind::Dynamic || (!pb.lockPositionZ && !pb.lockPositionY)) return;
    if (pb.lockPositionZ && pb.lockPositionY) {
        b2RevoluteJointDef d;
        d.Initialize(impl_.ground, b, b->GetPosition());
        d.collideConnected = true;  // the ground carries the course
        pb.constraintJoint_ = impl_.b2.CreateJoint(&d);
    } else {
        // Free along one axis only: a slider that leaves the turn alone.
        b2WheelJointDef d;
        // Box2D x is world z, so locking z leaves the slider along (0, 1), up and down.
        d.Initialize(impl_.ground, b, b->GetPosition(), pb.lockPositionZ ? b2Vec2(0, 1) : b2Vec2(1, 0));
        d.collideConnected = true;
        pb.constraintJoint_ = impl_.b2.CreateJoint(&d);
    }
}

void PhysicsSimulation::BodyBridge::refresh(PhysicsBody& pb) {
    b2Body* b = pb.body_;
    if (!b) return;
    impl_.kinematic.bodiesChanged();
    b2BodyType t = pb.kind == BodyKind::Dynamic ? b2_dynamicBody : pb.kind == BodyKind::Kinematic ? b2_kinematicBody : b2_staticBody;
    if (b->GetType() != t) {
        b->SetType(t);
        impl_.kinematic.fixedCollidersChanged();
        if (t != b2_dynamicBody) {
            b->SetLinearVelocity(b2Vec2(0, 0));
            b->SetAngularVelocity(0);
        }
        pb.drivenSteps_ = 0;
    }
    b->SetFixedRotation(pb.lockRotation);
    b->SetLinearDamping(pb.linearDamping);
    b->SetAngularDamping(pb.angularDamping);
    b->SetGravityScale(pb.gravityScale);
    b->SetBullet(pb.continuousCollision);
    b->SetSleepingAllowed(pb.canSleep);
    // SetType and SetFixedRotation can make Box2D recompute the mass from the fixtures, so the
    // authored mass must go in after them.
    applyMass(pb);
    ensureConstraint(pb);
    if (t != b2_staticBody) b->SetAwake(true);
}

void PhysicsSimulation::BodyBridge::followPlacement(PhysicsBody& pb, int stepsLeft, float dt) {
    if (!pb.moved_) return;
    pb.moved_ = false;
    Transform& t = pb.transform();
    b2Body* b = pb.body_;
    SceneObject* parent = t.parent();
    Vec3 p = parent ? t.position(impl_.poses.parentSpaceOf(pb, *parent).world()) : t.position();
    Quat q = t.rotation();
    b2Vec2 target = plane::toB2(p);
    float angle = plane::angleOf(q);
    if (pb.kind == BodyKind::Kinematic) {
        b2Vec2 d = target - b->GetPosition();
        float turn = plane::wrapAngle(angle - b->GetAngle());
        if (d.Length() <= impl_.sim.sweepLimit && std::abs(turn) <= kMaxSweepTurn) {
            // Sweep there over the steps left in this frame, pushing what is in the way.
            float span = static_cast<float>(stepsLeft) * dt;
            // With 2 steps of 1/120 s left, a move of 0.1 units needs 6 units/s.
            b->SetLinearVelocity((1.0f / span) * d);
            b->SetAngularVelocity(turn / span);
            b->SetAwake(true);
            pb.drivenSteps_ = stepsLeft;
            pb.keptX_ = p.x;
            pb.baseRotation_ = q;
            // Counted on from the body's own angle, not the wrapped target: from 3.1 to -3.1 the
            // turn is about 0.083, and the body ends at 3.183.
            pb.baseAngle_ = b->GetAngle() + turn;
            return;
        }
    }
    b->SetTransform(target, angle);
    impl_.kinematic.fixedCollidersChanged();
    if (pb.kind != BodyKind::Static) b->SetAwake(true);
    pb.keptX_ = p.x;
    pb.baseRotation_ = q;
    pb.baseAngle_ = angle;
    pb.lastZ_ = target.x;
    pb.lastY_ = target.y;
    pb.lastAngle_ = angle;
    // A jump during a sweep ends the sweep, or its leftover velocity would carry the body past the
    // new place. Otherwise the velocity survives a teleport.
    if (pb.drivenSteps_ > 0) {
        pb.drivenSteps_ = 0;
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(0);
    }
    if (pb.constraintJoint_) pb.constraintDirty_ = true;  // the anchor moves with it
}

void PhysicsSimulation::BodyBridge::applyPending(PhysicsBody& pb) {
    PhysicsBody::Pending& p = pb.pending_;
    if (!p.any) return;
    if (b2Body* b = pb.body_; b && b->GetType() == b2_dynamicBody) {
        b->SetLinearVelocity(b->GetLinearVelocity() + b2Vec2(p.deltaV[0], p.deltaV[1]));
        if (!pb.lockRotation) b->SetAngularVelocity(b->GetAngularVelocity() + p.deltaW);
        // Acceleration is multiplied by the mass so that Box2D's division cancels it: 10 units/s^2
        // on 2 kg becomes a force of 20.
        b2Vec2 f(p.force[0] + p.accel[0] * b->GetMass(), p.force[1] + p.accel[1] * b->GetMass());
        if (f.x != 0 || f.y != 0) b->ApplyForceToCenter(f, true);
        if (p.torque != 0 && !pb.lockRotation) b->ApplyTorque(p.torque, true);
        b->SetAwake(true);
    }
    // Dropped for bodies that are not dynamic too, so old pushes do not act once the kind changes.
    p = {};
}

void PhysicsSimulation::BodyBridge::attend(PhysicsBody& pb) {
    if (pb.sim_ == &impl_.sim) attention_.add(pb);
}

void PhysicsSimulation::BodyBridge::prepare(bool all, int stepsLeft, float dt) {
    std::vector<PhysicsBody*>& noted = preparing_;
    // Taken even when all bodies are visited, so the notes do not linger into the next step.
    attention_.takeInto(noted);
    if (all) {
        for (PhysicsBody* pb : impl_.bodies) prepareBody(*pb, stepsLeft, dt);
    } else {
        std::sort(noted.begin(), noted.end(), [](const PhysicsBody* a, const PhysicsBody* b) { return a->index_ < b->index_; });
        for (PhysicsBody* pb : noted) prepareBody(*pb, stepsLeft, dt);
    }
}

// The order matters: pending accelerations read the mass, and a teleport can mark the constraint
// for rebuilding, which must then anchor at the new position.
void PhysicsSimulation::BodyBridge::prepareBody(PhysicsBody& pb, int stepsLeft, float dt) {
    if (pb.massDirty_) applyMass(pb);
    followPlacement(pb, stepsLeft, dt);
    if (pb.constraintDirty_) ensureConstraint(pb);
    applyPending(pb);
}

}  // namespace sb
