#pragma once
// The physics of a world, on Box2D. Added once to a World:
//
//   auto& physics = sb::PhysicsSimulation::install(world);
//
// Every fixed step of game time (1/120 s, driven by the World) it
//   1. takes in bodies and colliders that entered play, drops those that left, notices
//      transforms that game code moved (a teleport; a kinematic body sweeps to its new pose
//      so it pushes what it meets),
//   2. applies the forces gathered since the last step, lets step participants (motorbike
//      controllers) act, and steps Box2D,
//   3. writes bodies back to their transforms,
//   4. hands out the trigger and contact entries that began during the step, one per pair
//      of bodies, to every component of both objects.
// Nothing is created or destroyed inside Box2D's callbacks: entries are buffered and game
// code runs only after the step. The parts of the step live in simulation/, a file each
// (simulation/simulation_parts.h lists them).
//
// Lifetime: the simulation lives as long as its world; bodies, colliders and step
// participants register while in play and are let go when the simulation goes first.
// Thread: the world's main thread only, like the world (the entry points below check it and
// that nothing is added or removed while Box2D steps; see platform/core/expect.h).
// Units: world units (metres) and seconds; Box2D works in the (z, y) plane, angles about x in
// radians; gravity in units/s^2, kg for masses.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/collision_shapes.h"
#include "platform/physics/physics_body.h"

class b2World;
class b2Body;

namespace sb {

// Something that acts on the physics before and after each fixed step (a motorbike's motor,
// its speed limiter). Registered while in play. Between the steps of one frame the transforms
// of assembly parts (a bike's wheels) are not written yet (see settleParts): read the parts'
// bodies there, and the assembly's main body's transform.
class StepParticipant {
public:
    virtual ~StepParticipant() = default;
    virtual void beforeFixedStep(PhysicsSimulation& sim, float dt) = 0;
    virtual void afterFixedStep(PhysicsSimulation& sim, float dt) {
        (void)sim;
        (void)dt;
    }
    // The simulation is going away before the participant.
    virtual void leftSimulation() {}
};

// Where a ray first meets something solid and fixed.
struct RayHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};  // away from the collider, toward where the ray came from
    CollisionShape* shape = nullptr;
};

class PhysicsSimulation : public FrameSystem {
public:
    explicit PhysicsSimulation(World& world);
    ~PhysicsSimulation() override;

    // The world's simulation, made and added on first call; lives as long as the world.
    static PhysicsSimulation& install(World& world);
    // Null when the world has none (colliders and bodies then keep still); lives as long as
    // the world.
    static PhysicsSimulation* of(World& world);

    void fixedStep(double gameStep) override;

    Vec3 gravity() const;
    void setGravity(Vec3 g);
    int velocityIterations = 8;
    int positionIterations = 3;
    // A kinematic body moved by game code further than this in one frame jumps there
    // instead of sweeping (respawns and other placements are not pushes).
    float sweepLimit = 3.0f;

    // The first solid collider fixed to the world (or on a fixed body) on one of the layers of
    // `layerMask` that the segment from `from` to `to` meets, from its ridden side: a one-sided
    // ground line is met from above, not through from below. Trigger volumes and bodies that
    // move (dynamic or kinematic) are passed through.
    std::optional<RayHit> castRay(Vec3 from, Vec3 to, int layerMask = 0xFFFF) const;

    // Box2D's own world, for tests and tools: lives as long as this simulation. Never change
    // the scene from inside its callbacks.
    b2World& box2d() { return *b2_; }
    std::uint64_t stepCount() const { return steps_; }

    // Wall-clock time spent in fixed steps, for benchmarks. A step timed is timed one way
    // only, with two clock reads: whole (our bookkeeping, the step participants, Box2D, entry
    // dispatch) or Box2D's step alone (the b2World::Step call), so no figure holds the clock
    // reads of the other. Which way follows a fixed scramble of the step's number, not the
    // frame's rhythm (the first step of a frame does more than the second); the flipped
    // pattern times each step the other way, so two rides of one deterministic course, one
    // with each, time every step both ways. Each figure still holds about one clock read per
    // step (from one read's sample to the next's).
    struct StepTimes {
        double wholeSeconds = 0;
        std::uint64_t wholeSteps = 0;
        double box2dSeconds = 0;
        std::uint64_t box2dSteps = 0;
    };
    enum class StepTiming { Off, Pattern, FlippedPattern };
    void timeSteps(StepTiming how) { timing_ = how; }
    const StepTimes& stepTimes() const { return times_; }
    // --- used by the components themselves
    void attach(PhysicsBody& body);
    void detach(PhysicsBody& body);
    void attach(CollisionShape& shape);
    void detach(CollisionShape& shape);
    void attach(StepParticipant& p);
    void detach(StepParticipant& p);
    // Brings a body's pending state (velocity, kind, constraints, mass) into Box2D now.
    void refreshBody(PhysicsBody& body);
    // A collider in this simulation moved or changed its outline: it is looked at again
    // before the next step.
    void lookAgain(CollisionShape& shape);
    // A collider's layer or mask changed: what kinematic colliders may meet is gathered again.
    void collisionFilterChanged(CollisionShape& shape);
    // A body's transform in this simulation was placed anew: game code moved it, unless the
    // physics itself is writing bodies back.
    void noticeMoved(PhysicsBody& body);
    // Forces or a change of velocity wait on a body for the next step.
    void noticePending(PhysicsBody& body);
    // The transforms of assembly parts follow their bodies once the frame's fixed steps are
    // done, not after every step (nothing reads them between, and a part is placed in its
    // main body's space, which moves every step); game code that may run between steps (an
    // entry handed out) gets them written first through this. Writes what waits; the same
    // result as writing after every step.
    void settleParts();

private:
    // What is kept between steps, and the parts of the step (simulation/*.h).
    class Impl;
    class EntryLog;
    class KinematicOverlaps;
    class BodyBridge;
    class ColliderSync;
    class PoseWriteBack;
    World& world_;
    std::unique_ptr<b2World> b2_;
    std::unique_ptr<Impl> impl_;
    std::uint64_t steps_ = 0;
    StepTiming timing_ = StepTiming::Off;
    StepTimes times_;
};

}  // namespace sb
