#include "platform/physics/physics_simulation.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "platform/physics/box2d_profile_clock.h"
#include "platform/physics/plane.h"
#include "platform/physics/simulation/simulation_parts.h"

namespace sb {

namespace {

// Links Box2D's quiet profile clock into every program with a simulation.
[[maybe_unused]] __attribute__((used)) const bool* const kQuietBox2dClock = &physics::box2dProfileClockLinked;

// Which way a step is timed: a bit of its number scrambled (splitmix64's finaliser), so that
// neither way follows any rhythm of the game's.
bool timedWhole(std::uint64_t step, PhysicsSimulation::StepTiming how) {
    std::uint64_t z = step + 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    return ((z & 1) != 0) != (how == PhysicsSimulation::StepTiming::FlippedPattern);
}

}  // namespace

// --- the step's preparation

void PhysicsSimulation::Impl::startAfresh() {
    b2Vec2 gravity = b2.GetGravity();
    b2.SetContactListener(nullptr);
    // The same type in the same place: every reference to the old world names the new one.
    std::destroy_at(&b2);
    std::construct_at(&b2, gravity);
    b2.SetContactListener(&entries);
    b2BodyDef gd;
    ground = b2.CreateBody(&gd);
    holdsHistory = false;
}

void PhysicsSimulation::Impl::compact() {
    if (!holes) return;
    holes = false;
    std::erase(bodies, nullptr);
    std::erase(shapes, nullptr);
    std::erase(participants, nullptr);
}

void PhysicsSimulation::Impl::prepare(int stepsLeft, float dt) {
    // Bodies came or went since the last step: the waiting parts go first, in the order
    // they were noted.
    if (bodiesChanged) poses.settleParts();
    compact();
    if (holdsHistory && b2.GetBodyCount() == 1 && !ground->GetFixtureList()) startAfresh();
    bool changed = bodiesChanged;
    bodiesChanged = false;
    // Every body keeps its Box2D body from its first step on: only new ones need one.
    if (changed) bodyBridge.takeInNew();
    colliders.sync(changed);
    // The bodies with something to bring into Box2D, in the order of bodies (the order of
    // Box2D's calls decides its own lists): all of them after a change, else those noted.
    bodyBridge.prepare(changed, stepsLeft, dt);
    poses.absorbMoves();
}

// --- the simulation's lifetime

PhysicsSimulation::PhysicsSimulation(World& world)
    : world_(world), b2_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), impl_(std::make_unique<Impl>(*this, *b2_)) {
    SB_EXPECT_MAIN_THREAD("Making a physics simulation");
    b2_->SetContactListener(&impl_->entries);
    b2BodyDef gd;
    impl_->ground = b2_->CreateBody(&gd);
    // Take in whatever is already in play.
    for (SceneObject* o : world.allObjects()) {
        if (o->isBeingDestroyed()) continue;
        for (auto& c : o->components()) {
            if (c->isBeingDestroyed()) continue;
            if (auto* p = dynamic_cast<StepParticipant*>(c.get()); p && c->hasWoken()) attach(*p);
            if (!c->isLive()) continue;
            if (auto* b = dynamic_cast<PhysicsBody*>(c.get()))
                attach(*b);
            else if (auto* s = dynamic_cast<CollisionShape*>(c.get()))
                attach(*s);
        }
    }
}

PhysicsSimulation::~PhysicsSimulation() {
    for (PhysicsBody* b : impl_->bodies) {
        if (!b) continue;
        b->stopWatching();
        b->parentSpace_ = nullptr;  // the kept spaces go with the simulation
        b->partWaiting_ = false;
        b->attending_ = false;
        b->sim_ = nullptr;
        b->body_ = nullptr;
        b->constraintJoint_ = nullptr;
    }
    for (CollisionShape* s : impl_->shapes) {
        if (!s) continue;
        s->stopWatching();
        s->queued_ = false;
        s->sim_ = nullptr;
        s->fixtures_.clear();
    }
    for (StepParticipant* p : impl_->participants)
        if (p) p->leftSimulation();
    b2_->SetContactListener(nullptr);
}

// Returns the simulation a world already has, so calling it again does not add a second one.
PhysicsSimulation& PhysicsSimulation::install(World& world) {
    if (PhysicsSimulation* s = of(world)) return *s;
    return world.addSystem(std::make_unique<PhysicsSimulation>(world));
}

PhysicsSimulation* PhysicsSimulation::of(World& world) { return world.system<PhysicsSimulation>(); }

Vec3 PhysicsSimulation::gravity() const { return plane::fromB2(b2_->GetGravity()); }

void PhysicsSimulation::setGravity(Vec3 g) {
    SB_EXPECT_MAIN_THREAD("PhysicsSimulation::setGravity");
    SB_EXPECT(std::isfinite(g.y) && std::isfinite(g.z), "PhysicsSimulation::setGravity needs finite gravity, in units/s^2");
    b2_->SetGravity(plane::toB2(g));
}

// --- the components' entry points

void PhysicsSimulation::attach(PhysicsBody& body) {
    world_.expectChangeAllowed("Adding a physics body");
    SB_EXPECT(!body.sim_ || body.sim_ == this,
              "Adding a physics body that is in another world's simulation: a body belongs to its own world's");
    if (body.sim_ == this) return;
    body.sim_ = this;
    body.serial_ = impl_->nextSerial++;
    body.transform().watch(body);
    impl_->bodies.push_back(&body);
    impl_->bodiesChanged = true;
    impl_->kinematic.bodiesChanged();
}

void PhysicsSimulation::detach(PhysicsBody& body) {
    world_.expectChangeAllowed("Removing a physics body");
    if (body.sim_ != this) return;
    impl_->bodyBridge.forget(body);
    impl_->bodyBridge.destroy(body);
    impl_->poses.forget(body);
    body.stopWatching();
    std::replace(impl_->bodies.begin(), impl_->bodies.end(), &body, static_cast<PhysicsBody*>(nullptr));
    impl_->holes = true;
    body.sim_ = nullptr;
    impl_->bodiesChanged = true;
    impl_->kinematic.bodiesChanged();
}

void PhysicsSimulation::attach(CollisionShape& shape) {
    world_.expectChangeAllowed("Adding a collider");
    SB_EXPECT(!shape.sim_ || shape.sim_ == this,
              "Adding a collider that is in another world's simulation: a collider belongs to its own world's");
    if (shape.sim_ == this) return;
    shape.sim_ = this;
    shape.serial_ = impl_->nextSerial++;
    shape.dirty_ = true;
    shape.transform().watch(shape);
    impl_->shapes.push_back(&shape);
    impl_->colliders.queue(shape);
}

void PhysicsSimulation::detach(CollisionShape& shape) {
    world_.expectChangeAllowed("Removing a collider");
    if (shape.sim_ != this) return;
    impl_->colliders.destroyFixtures(shape);
    impl_->colliders.unqueue(shape);
    shape.stopWatching();
    std::replace(impl_->shapes.begin(), impl_->shapes.end(), &shape, static_cast<CollisionShape*>(nullptr));
    impl_->holes = true;
    shape.sim_ = nullptr;
    shape.body_ = nullptr;
}

void PhysicsSimulation::attach(StepParticipant& p) {
    world_.expectChangeAllowed("Adding a step participant");
    if (std::find(impl_->participants.begin(), impl_->participants.end(), &p) == impl_->participants.end())
        impl_->participants.push_back(&p);
}

void PhysicsSimulation::detach(StepParticipant& p) {
    SB_EXPECT_MAIN_THREAD("Removing a step participant");
    std::replace(impl_->participants.begin(), impl_->participants.end(), &p, static_cast<StepParticipant*>(nullptr));
    impl_->holes = true;
}

void PhysicsSimulation::refreshBody(PhysicsBody& body) {
    world_.expectChangeAllowed("Changing a physics body's kind, damping, mass or constraints");
    if (body.sim_ == this) impl_->bodyBridge.refresh(body);
}

void PhysicsSimulation::lookAgain(CollisionShape& shape) {
    if (shape.sim_ == this) impl_->colliders.queue(shape);
}

void PhysicsSimulation::collisionFilterChanged(CollisionShape& shape) {
    if (shape.sim_ == this) impl_->kinematic.fixedCollidersChanged();
}

void PhysicsSimulation::settleParts() { impl_->poses.settleParts(); }

void PhysicsSimulation::noticeMoved(PhysicsBody& body) {
    if (body.sim_ != this || impl_->poses.movesAbsorbed()) return;
    body.moved_ = true;
    impl_->bodyBridge.attend(body);
}

void PhysicsSimulation::noticePending(PhysicsBody& body) {
    if (body.sim_ == this) impl_->bodyBridge.attend(body);
}

// --- the step

void PhysicsSimulation::fixedStep(double gameStep) {
    SB_EXPECT(velocityIterations > 0 && positionIterations > 0,
              "PhysicsSimulation steps with at least one velocity and one position iteration");
    using Clock = std::chrono::steady_clock;
    const bool timeWhole = timing_ != StepTiming::Off && timedWhole(steps_, timing_);
    const bool timeBox2d = timing_ != StepTiming::Off && !timeWhole;
    Clock::time_point began = timeWhole ? Clock::now() : Clock::time_point();
    float dt = static_cast<float>(gameStep);
    if (world_.frameCount() != impl_->frame) {
        impl_->frame = world_.frameCount();
        impl_->stepInFrame = 0;
    }
    int left = static_cast<int>(std::floor(world_.fixedStepRemainder() + 1e-6));
    left = std::clamp(left, 1, std::max(1, World::kMaxFixedStepsPerFrame - impl_->stepInFrame));
    ++impl_->stepInFrame;

    impl_->prepare(left, dt);
    for (std::size_t i = 0; i < impl_->participants.size(); ++i)
        if (StepParticipant* p = impl_->participants[i]) p->beforeFixedStep(*this, dt);
    {
        // Box2D is inside its step and its own callbacks (contacts begin and end): game code
        // runs only after it, from the buffered entries, so the world must not change here.
        World::ChangeFreeze frozen(world_);
        Clock::time_point box2dBegan = timeBox2d ? Clock::now() : Clock::time_point();
        b2_->Step(dt, velocityIterations, positionIterations);
        if (timeBox2d) {
            times_.box2dSeconds += std::chrono::duration<double>(Clock::now() - box2dBegan).count();
            ++times_.box2dSteps;
        }
    }
    ++steps_;
    impl_->kinematic.find(impl_->bodies);
    impl_->poses.writeBack(impl_->bodies);
    for (std::size_t i = 0; i < impl_->participants.size(); ++i)
        if (StepParticipant* p = impl_->participants[i]) p->afterFixedStep(*this, dt);
    if (impl_->entries.waiting()) impl_->poses.settleParts();  // the handlers may read any transform
    impl_->entries.handOut();
    if (world_.lastFixedStepOfFrame()) impl_->poses.settleParts();
    if (timeWhole) {
        times_.wholeSeconds += std::chrono::duration<double>(Clock::now() - began).count();
        ++times_.wholeSteps;
    }
}

}  // namespace sb
