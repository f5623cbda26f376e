#include "platform/physics/motorbike_controller.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/input/riding_input.h"
#include "platform/physics/plane.h"

namespace sb {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Degrees to radians, multiplied by pi before dividing by 180 (the rides' arithmetic).
constexpr float radiansOf(float degrees) { return degrees * kPi / 180; }

// Box2D turns a body at most a quarter turn per step; keep wheels clear of it.
constexpr float kMaxWheelTurnPerStep = 0.45f * kPi;  // radians

// A touching contact's normal, from fixture A towards fixture B, worked out as Box2D's world
// manifold works it out (the same arithmetic, so the same bits) but without the contact
// points, which a wheel does not need.
b2Vec2 normalFromAToB(const b2Contact& c) {
    const b2Manifold& m = *c.GetManifold();
    const b2Transform& a = c.GetFixtureA()->GetBody()->GetTransform();
    const b2Transform& b = c.GetFixtureB()->GetBody()->GetTransform();
    switch (m.type) {
        case b2Manifold::e_circles: {
            b2Vec2 pointA = b2Mul(a, m.localPoint), pointB = b2Mul(b, m.points[0].localPoint);
            b2Vec2 normal(1, 0);
            if (b2DistanceSquared(pointA, pointB) > b2_epsilon * b2_epsilon) {
                normal = pointB - pointA;
                normal.Normalize();
            }
            return normal;
        }
        case b2Manifold::e_faceA:
            return b2Mul(a.q, m.localNormal);
        case b2Manifold::e_faceB:
            return -b2Mul(b.q, m.localNormal);
    }
    return b2Vec2(1, 0);
}
}  // namespace

MotorbikeController::~MotorbikeController() {
    if (sim_) sim_->detach(static_cast<StepParticipant&>(*this));
}

void MotorbikeController::onWake() {
    // Registered from wake to destroy, enabled or not: the wheels stay joined to a bike
    // whose controller is switched off.
    sim_ = PhysicsSimulation::of(world());
    if (sim_) sim_->attach(static_cast<StepParticipant&>(*this));
}

void MotorbikeController::onEnable() {
    if (!sim_) onWake();
}

void MotorbikeController::onDisable() {}

void MotorbikeController::onDestroy() {
    if (sim_) sim_->detach(static_cast<StepParticipant&>(*this));
    sim_ = nullptr;
}

PhysicsBody* MotorbikeController::chassis() const {
    if (PhysicsBody* kept = chassis_.get(); kept && !kept->isBeingDestroyed()) return kept;
    PhysicsBody* found = findComponent<PhysicsBody>();
    chassis_ = found;
    return found;
}

float MotorbikeController::speed() const {
    PhysicsBody* c = chassis();
    return c ? glm::length(c->velocity()) : 0;
}

bool MotorbikeController::connect(PhysicsBody* chassisBody, Wheel& w, SceneObject* wheelObject) {
    PhysicsBody* wheel = nullptr;
    if (wheelObject) {
        // The body looked up last time is still the object's first while it lasts.
        PhysicsBody* kept = w.found.get();
        wheel = kept && !kept->isBeingDestroyed() && &kept->object() == wheelObject ? kept : wheelObject->findComponent<PhysicsBody>();
        w.found = wheel;
    }
    if (!chassisBody || !chassisBody->box2dBody() || !wheel || !wheel->box2dBody()) {
        w = Wheel{};
        return false;
    }
    if (w.body == wheel && w.joint && w.chassisIncarnation == chassisBody->incarnation() && w.wheelIncarnation == wheel->incarnation())
        return true;
    // Either body was made anew (the joint went with the old one), or this is the first time.
    b2Body* cb = chassisBody->box2dBody();
    b2Body* wb = wheel->box2dBody();
    chassisBody->addPart(*wheel);
    wb->SetBullet(true);
    w.body = wheel;
    w.radius = 0.35f;
    if (auto* circle = wheelObject->findComponent<CircleShape>()) {
        Vec3 sc = glm::abs(wheelObject->transform().worldScale());
        w.radius = circle->radius * std::max(sc.y, sc.z);
    }
    b2WheelJointDef d;
    d.Initialize(cb, wb, wb->GetPosition(), b2Rot(cb->GetAngle()).GetYAxis());
    b2LinearStiffness(d.stiffness, d.damping, suspensionFrequency, suspensionDamping, cb, wb);
    d.enableLimit = suspensionTravel > 0;
    d.lowerTranslation = -suspensionTravel;
    d.upperTranslation = suspensionTravel;
    d.enableMotor = true;
    d.maxMotorTorque = 0;
    d.collideConnected = false;
    w.joint = static_cast<b2WheelJoint*>(wb->GetWorld()->CreateJoint(&d));
    w.chassisIncarnation = chassisBody->incarnation();
    w.wheelIncarnation = wheel->incarnation();
    return true;
}

void MotorbikeController::beforeFixedStep(PhysicsSimulation&, float dt) {
    if (!object().liveInScene()) return;
    PhysicsBody* chassisBody = chassis();
    connect(chassisBody, front_, frontWheel.get());
    connect(chassisBody, rear_, rearWheel.get());
    if (!chassisBody || !chassisBody->box2dBody()) return;
    b2Body* cb = chassisBody->box2dBody();

    if (playerControl && enabled()) {
        if (auto* input = ridingInput_.get(world())) {
            throttle = input->throttle;
            brake = input->brake;
            steering = input->lean;
            boost = input->boost;
            bool back = input->backToCheckpoint;
            // Told after the step, as falls are: a respawn then places the bike for good.
            if (back && !backHeld_) putBackAsked_ = true;
            backHeld_ = back;
        }
    }
    bool controlled = enabled() && cb->GetType() == b2_dynamicBody;
    float th = controlled ? std::clamp(throttle, 0.0f, 1.0f) : 0;
    float br = controlled ? std::clamp(brake, 0.0f, 1.0f) : 0;
    float lean = controlled ? std::clamp(steering, -1.0f, 1.0f) : 0;

    // The bike's forward in the plane, and which way it points in the chassis' own frame:
    // +1 for a bike built facing +z, -1 for one turned round. Pitch (a loop, a flip) does
    // not change it, so the motor keeps driving forward upside down.
    Vec3 fwd3 = chassisBody->transform().forward();
    b2Vec2 fwd(fwd3.z, fwd3.y);
    if (fwd.Normalize() < 1e-4f) fwd.Set(1, 0);
    // Box2D keeps the sine and cosine of the chassis' angle with its transform.
    float facing = b2MulT(cb->GetTransform().q, fwd).x >= 0 ? 1.0f : -1.0f;

    // How the ground is met, from the last step's contacts: in the air, or a wheelie (rear
    // wheel down, front up) with the nose's angle over the rear wheel's ground.
    const bool airborne = !front_.contact.touching && !rear_.contact.touching;
    float wheelieExcess = 0;  // 0 below the limit, 1 a full 10 degrees past it
    if (wheelieLimit > 0 && rear_.contact.touching && !front_.contact.touching) {
        b2Vec2 n = plane::toB2(rear_.contact.normal);
        float over = std::asin(std::clamp(b2Dot(fwd, n), -1.0f, 1.0f));
        const float kRamp = radiansOf(10);
        wheelieExcess = std::clamp((over - radiansOf(wheelieLimit)) / kRamp, 0.0f, 1.0f);
    }

    float speedNow = cb->GetLinearVelocity().Length();
    auto torqueShare = [&] {
        float knee = 0.25f * topSpeed;
        if (knee <= 0) return 1.0f;
        if (speedNow < knee) return launchTorqueShare + (1 - launchTorqueShare) * speedNow / knee;
        float t = std::clamp((speedNow - knee) / (topSpeed - knee), 0.0f, 1.0f);
        return 1 + (topTorqueShare - 1) * t;
    };
    float driveTorque = motorTorque * torqueShare() * (1 - wheelieExcess);
    if (!rear_.contact.touching) driveTorque *= airMotorShare;

    auto drive = [&](Wheel& w, bool driven) {
        if (!w.joint) return;
        const float rollingResistance = 0.5f;
        if (br > 0) {
            w.joint->SetMotorSpeed(0);
            w.joint->SetMaxMotorTorque(br * brakeTorque);
        } else if (driven && th > 0) {
            // Rolling forward turns a wheel clockwise (seen with z to the right) against the
            // chassis of a bike facing +z.
            w.joint->SetMotorSpeed(-facing * topSpeed / w.radius);
            w.joint->SetMaxMotorTorque(th * driveTorque);
        } else {
            w.joint->SetMotorSpeed(0);
            w.joint->SetMaxMotorTorque(rollingResistance);
        }
        if (th > 0 || br > 0) w.body->wakeUp();
    };
    drive(rear_, true);
    drive(front_, false);

    // Lean forward pitches the nose down: clockwise for a bike facing +z. Past the wheelie
    // limit the rider's weight goes forward of its own.
    float leaning = std::clamp(lean + wheelieExcess, -1.0f, 1.0f);
    if (leaning != 0) {
        float w = cb->GetAngularVelocity();
        float want = -leaning * facing;
        bool saturated = (want > 0 && w >= maxLeanSpeed) || (want < 0 && w <= -maxLeanSpeed);
        if (!saturated) cb->ApplyTorque(want * (airborne ? leanTorque : groundLeanTorque), true);
    } else if (airborne && airSpinDamping > 0) {
        if (airSpinDamping != spinKeep_.damping || dt != spinKeep_.dt) spinKeep_ = {airSpinDamping, dt, std::exp(-airSpinDamping * dt)};
        cb->SetAngularVelocity(cb->GetAngularVelocity() * spinKeep_.share);
    }

    // Boost and drag act on every part, so the bike speeds up as one.
    b2Vec2 v = cb->GetLinearVelocity();
    auto push = [&](PhysicsBody& part) {
        b2Body* b = part.box2dBody();
        if (!b || b->GetType() != b2_dynamicBody) return;
        b2Vec2 a(0, 0);
        if (controlled && boost && boostAcceleration > 0) a += boostAcceleration * fwd;
        if (speedNow > 1e-3f) a -= (drag * speedNow) * v;
        if (a.x != 0 || a.y != 0) b->ApplyForceToCenter(b->GetMass() * a, true);
    };
    push(*chassisBody);
    for (PhysicsBody* part : chassisBody->parts()) push(*part);
}

void MotorbikeController::afterFixedStep(PhysicsSimulation& sim, float dt) {
    (void)sim;
    PhysicsBody* chassisBody = chassis();
    if (!chassisBody || !chassisBody->box2dBody() || !object().liveInScene()) return;
    b2Body* cb = chassisBody->box2dBody();
    if (putBackAsked_) {
        putBackAsked_ = false;
        falls.putBack(*this);
    }
    if (cb->GetType() != b2_dynamicBody) {
        grounded_ = false;
        return;
    }
    falls.step(*this, dt);
    // Hard limit on speed, over the whole bike alike.
    float s = cb->GetLinearVelocity().Length();
    float limit = speedLimit;
    for (Wheel* w : {&front_, &rear_})
        if (w->joint) limit = std::min(limit, kMaxWheelTurnPerStep / dt * w->radius * 0.9f);
    if (s > limit) {
        float k = limit / s;
        cb->SetLinearVelocity(k * cb->GetLinearVelocity());
        for (Wheel* w : {&front_, &rear_})
            if (w->joint) {
                b2Body* wb = w->body->box2dBody();
                wb->SetLinearVelocity(k * wb->GetLinearVelocity());
            }
    }
    grounded_ = false;
    for (Wheel* w : {&front_, &rear_}) {
        w->contact = WheelContact{};
        if (!w->joint) continue;
        b2Body* wb = w->body->box2dBody();
        float maxSpin = std::min(kMaxWheelTurnPerStep / dt, limit / w->radius * 1.3f);
        float spin = wb->GetAngularVelocity();
        if (std::abs(spin) > maxSpin) wb->SetAngularVelocity(std::copysign(maxSpin, spin));
        b2Vec2 normals(0, 0);
        for (b2ContactEdge* e = wb->GetContactList(); e; e = e->next) {
            // Cheapest first: most of a wheel's contacts are ground pieces it is near, not on.
            b2Contact* c = e->contact;
            if (e->other == cb || !c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
            grounded_ = true;
            w->contact.touching = true;
            b2Vec2 normal = normalFromAToB(*c);
            normals += c->GetFixtureA()->GetBody() == wb ? -normal : normal;
        }
        if (w->contact.touching && normals.Normalize() > 1e-4f) w->contact.normal = plane::fromB2(normals);
    }
}

void MotorbikeController::describe(Describe<MotorbikeController>& d) {
    d.field("frontWheel", &MotorbikeController::frontWheel)
        .field("rearWheel", &MotorbikeController::rearWheel)
        .field("playerControl", &MotorbikeController::playerControl)
        .field("throttle", &MotorbikeController::throttle)
        .field("brake", &MotorbikeController::brake)
        .field("steering", &MotorbikeController::steering)
        .field("boost", &MotorbikeController::boost)
        .field("topSpeed", &MotorbikeController::topSpeed)
        .field("speedLimit", &MotorbikeController::speedLimit)
        .field("motorTorque", &MotorbikeController::motorTorque)
        .field("launchTorqueShare", &MotorbikeController::launchTorqueShare)
        .field("topTorqueShare", &MotorbikeController::topTorqueShare)
        .field("airMotorShare", &MotorbikeController::airMotorShare)
        .field("brakeTorque", &MotorbikeController::brakeTorque)
        .field("leanTorque", &MotorbikeController::leanTorque)
        .field("groundLeanTorque", &MotorbikeController::groundLeanTorque)
        .field("maxLeanSpeed", &MotorbikeController::maxLeanSpeed)
        .field("airSpinDamping", &MotorbikeController::airSpinDamping)
        .field("wheelieLimit", &MotorbikeController::wheelieLimit)
        .field("boostAcceleration", &MotorbikeController::boostAcceleration)
        .field("drag", &MotorbikeController::drag)
        .field("suspensionFrequency", &MotorbikeController::suspensionFrequency)
        .field("suspensionDamping", &MotorbikeController::suspensionDamping)
        .field("suspensionTravel", &MotorbikeController::suspensionTravel);
    d.op("PlayerControlOn", &MotorbikeController::PlayerControlOn);
    d.op("PlayerControlOff", &MotorbikeController::PlayerControlOff);
}
}  // namespace sb
