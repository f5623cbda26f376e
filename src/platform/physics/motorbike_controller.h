#pragma once
// A motorbike: the chassis body on this object and two wheel bodies (objects with a physics
// body and a circle collider) joined to it by sprung wheel joints. The rear wheel drives.
//
// Inputs: throttle and brake 0..1, steering (lean) -1..1, boost. Under player control they
// come from the world's RidingInput before every fixed step; otherwise they stay as game
// code sets them. Leaning turns the chassis, on the ground and in the air (flips). A press of
// the rider's back-to-checkpoint request is reported to the course as a fall (FallWatch).
// Top speed is held by the motor's speed, a quadratic drag and a hard limit that keeps the
// wheels below the turn Box2D allows per step.

#include "platform/core/engine.h"
#include "platform/physics/fall_watch.h"
#include "platform/physics/physics_simulation.h"

class b2WheelJoint;

namespace sb {

struct RidingInput;

class MotorbikeController : public Component, public StepParticipant {
    SB_COMPONENT(MotorbikeController)
public:
    ~MotorbikeController() override;

    ObjectRef frontWheel;
    ObjectRef rearWheel;

    bool playerControl = true;
    float throttle = 0;  // [share] 0..1
    float brake = 0;     // [share] 0..1
    float steering = 0;  // [-1..1] lean: -1 back, 1 forward
    bool boost = false;

    // The tuning figures, as the scene files and content/bikes/bikes.json name them (docs/bikes.md).
    // Each comment opens with the figure's unit in brackets: lengths in world units (metres),
    // masses in kg, so a torque is in N m (kg m^2/s^2); [share] is a fraction, 1 the whole.
    float topSpeed = 30;      // [m/s] the motor drives toward
    float speedLimit = 45;    // [m/s] hard cap on the bike's speed
    float motorTorque = 260;  // [N m] at the rear wheel, at its peak
    // [share] The torque curve: the share of motorTorque the motor gives at a standstill, rising
    // to the whole of it at a quarter of topSpeed, then falling to topTorqueShare at topSpeed.
    float launchTorqueShare = 1;
    float topTorqueShare = 1;  // [share]
    // [share] The share of the motor's torque while the rear wheel is off the ground: a wheel
    // spinning free has little to push against, so the throttle hardly turns a bike in the air.
    float airMotorShare = 1;
    float brakeTorque = 400;       // [N m] each wheel
    float leanTorque = 900;        // [N m] on the chassis, in the air
    float groundLeanTorque = 900;  // [N m] on the chassis while a wheel touches the ground
    float maxLeanSpeed = 6;        // [rad/s] the fastest the rider can spin the bike
    // [1/s] In the air with no lean held, the bike's spin dies away at this rate: the rider
    // holds the bike as it is, so it turns only while the rider leans.
    float airSpinDamping = 0;
    // [degrees] On the ground, rear wheel down and front wheel up: past this much nose over the
    // ground the motor gives less and less and the rider's weight goes forward, so held
    // throttle never loops the bike over backwards. 0: no limit.
    float wheelieLimit = 0;
    // [m/s^2] along the bike's forward axis while boost is on. 0 by default: the game's boost
    // button pushes the body itself, and both together would boost twice.
    float boostAcceleration = 0;
    float drag = 0.002f;             // [1/m] quadratic: acceleration (m/s^2) = drag x speed^2
    float suspensionFrequency = 4;   // [Hz] the wheels' springs with the chassis on them
    float suspensionDamping = 0.7f;  // [ratio] of the springs' critical damping
    float suspensionTravel = 0.25f;  // [m] either way along the chassis' up axis

    // Reports the rider's falls to the course while under player control.
    FallWatch falls;

    void setPlayerControl(bool on) { playerControl = on; }
    void setSteering(float s) { steering = s; }

    // Either wheel touches something solid.
    bool grounded() const { return grounded_; }
    // What one wheel touches after the last fixed step: whether it touches anything solid and
    // the surface's normal there (pointing away from the surface, toward the wheel).
    struct WheelContact {
        bool touching = false;
        Vec3 normal{0, 1, 0};
    };
    WheelContact frontContact() const { return front_.contact; }
    WheelContact rearContact() const { return rear_.contact; }
    // Speed of the chassis along its path, m/s.
    float speed() const;
    // The body on the controller's own object: valid as long as it is.
    PhysicsBody* chassis() const;

    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void onContactEntry(const ContactEntry& e) override { falls.contact(*this, e); }

    void beforeFixedStep(PhysicsSimulation& sim, float dt) override;
    void afterFixedStep(PhysicsSimulation& sim, float dt) override;

    void PlayerControlOn() { playerControl = true; }
    void PlayerControlOff() { playerControl = false; }

    static void describe(Describe<MotorbikeController>& d);

private:
    struct Wheel {
        PhysicsBody* body = nullptr;
        Ref<PhysicsBody> found;  // the wheel object's body, as last looked up
        b2WheelJoint* joint = nullptr;
        std::uint32_t chassisIncarnation = 0, wheelIncarnation = 0;
        float radius = 0.35f;
        WheelContact contact;
    };
    // Joins a wheel to the chassis body (the one found for this step), again when either
    // body was made anew.
    bool connect(PhysicsBody* chassisBody, Wheel& w, SceneObject* wheelObject);
    void join(PhysicsSimulation& sim);

    PhysicsSimulation* sim_ = nullptr;
    KeptService<RidingInput> ridingInput_;  // read before every step
    // The object's first body, as last looked up: it stays the first while it lasts, since
    // components are only ever added after it (a lookup is a type check of each component).
    mutable Ref<PhysicsBody> chassis_;
    Wheel front_, rear_;
    bool grounded_ = false;
    bool backHeld_ = false;      // the rider's back-to-checkpoint request, as last seen
    bool putBackAsked_ = false;  // pressed in this step's input, to be told after the step
    // The share of an air spin kept over a step, worked out again when its inputs change.
    struct SpinKeep {
        float damping = -1, dt = 0, share = 1;
    } spinKeep_;
};

}  // namespace sb
