#pragma once
// A body the physics moves. Bodies live in the (z, y) plane of the world and turn about the
// world x axis; the object's transform follows the body after every fixed step, and moving
// the transform from game code teleports the body.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/engine.h"

class b2Body;
class b2Joint;

namespace sb {

class PhysicsSimulation;

enum class BodyKind { Dynamic, Kinematic, Static };
template <>
struct EnumNames<BodyKind> {
    static constexpr std::array values = {std::pair{BodyKind::Dynamic, "Dynamic"}, std::pair{BodyKind::Kinematic, "Kinematic"},
                                          std::pair{BodyKind::Static, "Static"}};
};

// How addForce reads its vector:
//   Force           continuous force (mass x units/s^2), acts over one fixed step
//   Acceleration    like Force but ignores mass (units/s^2)
//   Impulse         instant push (mass x units/s)
//   VelocityStep  instant change of velocity, ignoring mass (units/s)
enum class ForceKind { Force, Acceleration, Impulse, VelocityStep };

// Watches its object's placement while in the simulation: a move from game code is a
// teleport (or a kinematic sweep) at the next step.
class PhysicsBody : public Component, private PlacementWatch {
    SB_COMPONENT(PhysicsBody)
public:
    PhysicsBody() = default;
    ~PhysicsBody() override;

    // --- authored fields (read when the body enters the simulation; change them at run
    // time through the operations below)
    BodyKind kind = BodyKind::Dynamic;
    float mass = 1;  // of this body alone; colliders spread it by area
    // Resistance to turning about the centre of mass, kg m^2 (a rider on a bike turns slower
    // than the bike's frame alone would); 0: as the colliders spread the mass.
    float inertia = 0;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    float gravityScale = 1;
    bool lockPositionZ = false;        // along the course
    bool lockPositionY = false;        // up
    bool lockRotation = false;         // about x
    bool continuousCollision = false;  // swept against other moving bodies (fast, small bodies)
    bool canSleep = true;

    // --- velocity, in world units per second; only z and y are simulated (x reads 0)
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    // About the world x axis, radians per second, right-handed (positive turns +y toward +z,
    // which pitches a bike's nose down).
    float angularVelocity() const;
    void setAngularVelocity(float radiansPerSecond);

    // --- kind. A kinematic body stands still unless given a velocity or moved by its
    // transform; making a body kinematic stops it.
    bool isKinematic() const { return kind == BodyKind::Kinematic; }
    void setKinematic(bool on);
    void setKind(BodyKind k);
    void setMass(float m);
    // Mass of this body together with the parts joined to it (a bike and its wheels).
    float totalMass() const;

    // --- constraints
    void setConstraints(bool freezeZ, bool freezeY, bool freezeRot);
    void releaseConstraints() { setConstraints(false, false, false); }
    void freezeAll() { setConstraints(true, true, true); }

    // --- forces: accumulated and applied at the next fixed step. Only z and y count.
    void addForce(Vec3 force, ForceKind mode = ForceKind::Force);
    // About the world x axis (same sign as angularVelocity).
    void addTorque(float torque, ForceKind mode = ForceKind::Force);

    void wakeUp();
    bool isInSimulation() const { return body_ != nullptr; }

    // --- assemblies: parts (wheels) joined to a main body act with it. Velocity set on the
    // main body (the parts then turn with it, no longer on their own), kinematic on and off,
    // and forces apply to the whole assembly as one body;
    // trigger and contact entries of a part reach the main body's object.
    void addPart(PhysicsBody& part);
    void removePart(PhysicsBody& part);
    PhysicsBody& assemblyRoot();
    const std::vector<PhysicsBody*>& parts() const { return parts_; }

    // The Box2D body while in the simulation (benchmarks, joints made by other platform parts).
    b2Body* box2dBody() const { return body_; }
    // Changes whenever the Box2D body is made anew: joints made for an older one are gone.
    std::uint32_t incarnation() const { return incarnation_; }

    void onEnable() override;
    void onDisable() override;

    static void describe(Describe<PhysicsBody>& d);

private:
    friend class PhysicsSimulation;

    struct Pending {
        bool any = false;          // first: read every step, next to the flags below
        float force[2] = {0, 0};   // Force: applied through Box2D over the step
        float deltaV[2] = {0, 0};  // Impulse / VelocityStep / Acceleration x dt
        float accel[2] = {0, 0};   // Acceleration: mass-independent, over the step
        float torque = 0;          // about x, Box2D sign
        float deltaW = 0;
    };
    void applyToAssembly(const std::function<void(PhysicsBody&)>& f);
    void placementChanged() override;
    void distributeForce(Vec3 f, ForceKind mode);

    // What every step's preparation and write-back read of every body, kept side by side
    // (a step visits each body twice; spread out, they cost a cache line each time).
    b2Body* body_ = nullptr;
    PhysicsBody* root_ = nullptr;                  // main body of the assembly this is a part of
    float lastZ_ = 0, lastY_ = 0, lastAngle_ = 0;  // pose last written to the transform
    int drivenSteps_ = 0;                          // kinematic body sweeping to a pose set on its transform
    bool moved_ = false;                           // by game code since physics last placed or wrote it
    bool massDirty_ = true;
    bool constraintDirty_ = true;
    bool partWaiting_ = false;  // a part whose transform waits for the end of the frame's steps
    bool attending_ = false;    // noted for the next step's preparation
    std::uint32_t index_ = 0;   // in the simulation's order of bodies
    Pending pending_;

    // Placement bookkeeping: the x position and rotation the body carries unchanged, and the
    // angle they go with.
    float keptX_ = 0;
    float baseAngle_ = 0;
    Quat baseRotation_{1, 0, 0, 0};
    PlacementWatch* parentSpace_ = nullptr;  // the simulation's kept space of its parent

    PhysicsSimulation* sim_ = nullptr;
    b2Joint* constraintJoint_ = nullptr;
    std::uint32_t incarnation_ = 0;
    // Values kept while out of the simulation, and handed to Box2D on entry.
    float vz_ = 0, vy_ = 0, w_ = 0;
    int depth_ = 0;             // in the object hierarchy: parents are written first
    std::uint32_t serial_ = 0;  // order of entry into the simulation

    std::vector<PhysicsBody*> parts_;  // each part points back through root_; both sides unlink on destruction
};

}  // namespace sb
