// Bikes under the motorbike controller riding real courses under physics.
#include <box2d/box2d.h>

#include <cmath>
#include <filesystem>

#include "physics_fixture.h"
#include "platform/core/scene_file.h"

using namespace sb;
using sbtest::EntryRecorder;
using sbtest::PhysicsWorld;

namespace {
constexpr float kPi = 3.14159265f;

// How far a wheel's transform is from where Box2D has its body (metres, plus radians of its
// turn: a wheel spins against its bike), read whenever a volume hears an entry (from inside
// the step that found it).
class WheelReader : public Behaviour {
    SB_COMPONENT(WheelReader)
public:
    SceneObject* wheel = nullptr;
    std::vector<float> gaps;
    void onTriggerEntry(const TriggerEntry&) override { gaps.push_back(gapOf(*wheel)); }
    static float gapOf(const SceneObject& wheel) {
        const b2Body& b = *wheel.findComponent<PhysicsBody>()->box2dBody();
        Quat q = wheel.transform().rotation();
        float turn = std::remainder(-2.0f * std::atan2(q.x, q.w) - b.GetAngle(), 2 * kPi);
        return glm::distance(wheel.transform().position(), Vec3(0, b.GetPosition().y, b.GetPosition().x)) + std::abs(turn);
    }
    static void describe(Describe<WheelReader>&) {}
};

float pitchDegrees(const SceneObject& o) {
    float x = o.transform().anglesDegrees().x;
    return x > 180 ? x - 360 : x;
}
}  // namespace

TEST(Ride, ThrottleHeldRidesThroughTheCheckpointIntoTheFinish) {
    World world;
    PhysicsSimulation::install(world);
    auto input = std::make_shared<RidingInput>();
    world.provide(input);
    world.scenes().add("RideCourse", std::function<void(Scene&)>([](Scene& s) {
                           loadSceneFile(std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "tests/fixtures/RideCourse.json", s);
                       }));
    world.scenes().load("RideCourse");
    world.frame(1.0 / 60);
    SceneObject* bike = world.find("PlayerBike");
    ASSERT_TRUE(bike);
    auto* ears = bike->findComponent<EntryRecorder>();
    auto* controller = bike->findComponent<MotorbikeController>();

    world.advance(1.0);  // settles on its wheels, standing
    EXPECT_NEAR(bike->transform().position().z, 0, 0.05);
    EXPECT_TRUE(controller->grounded());

    input->throttle = 1;
    double rode = 0;
    while (ears->triggers() < 2 && rode < 20) {
        world.advance(0.25);
        rode += 0.25;
        ASSERT_LT(std::abs(pitchDegrees(*bike)), 45) << "the bike tipped over at z = " << bike->transform().position().z;
    }
    std::vector<std::string> tags;
    for (auto& h : ears->heard)
        if (h.trigger) tags.push_back(h.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"checkpoint", "GameWin"}));
    EXPECT_GT(controller->speed(), 15);
    EXPECT_LE(controller->speed(), controller->speedLimit);
    // It took the jump on the way: it left the ground and came down on it again.
    EXPECT_GE(ears->contacts(), 2);
}

TEST(Ride, LoopOnTwoLayersIsRiddenRoundAndLeft) {
    PhysicsWorld w;
    // Layer 1: entry and the rising half; layer 2: the falling half and the exit; both cover
    // the top. Ride side is the inside of the loop: points run counter-clockwise.
    const float R = 6, cz = 60, cy = R;
    auto arc = [&](float from, float to) {
        std::vector<Vec3> pts;
        for (float a = from; a <= to + 1e-3f; a += 7.5f) {
            float r = a * kPi / 180;
            pts.push_back({0, cy - R * std::cos(r), cz + R * std::sin(r)});
        }
        return pts;
    };
    std::vector<Vec3> rising{{0, 0, -20}};
    for (Vec3 p : arc(0, 210)) rising.push_back(p);
    std::vector<Vec3> falling = arc(150, 360);
    falling.push_back({0, 0, cz + 10});
    w.line("Rising", rising, 1);
    w.line("Falling", falling, 2);
    w.line("Beyond", {{0, 0, cz + 8}, {0, 0, 200}}, 0);  // everyday ground again
    auto switchAt = [&](const std::string& name, Vec3 at, Vec3 size, int mask) {
        auto& o = w.object(name, at);
        w.box(o, size, true);
        o.addComponent<LayerSwitchVolume>().mask = mask;
    };
    switchAt("Top", {0, cy + R - 0.8f, cz}, {2, 1.6f, 1.0f}, 0b101);
    switchAt("Exit", {0, 1, cz + 12}, {2, 2, 1}, 0b011);

    auto& bike = w.bike("Rider", {0, 0.8f, 0}, 0b011);
    bike.playerControl = false;
    bike.throttle = 1;
    SceneObject& chassis = bike.object();
    float highest = 0;
    bool upsideDown = false;
    for (int i = 0; i < 60 * 15 && chassis.transform().position().z < cz + 30; ++i) {
        w.frames(1);
        Vec3 p = chassis.transform().position();
        highest = std::max(highest, p.y);
        if (chassis.transform().up().y < -0.9f) upsideDown = true;
    }
    EXPECT_GT(highest, 2 * R - 1.5f);  // went round the top
    EXPECT_TRUE(upsideDown);
    Vec3 end = chassis.transform().position();
    EXPECT_GT(end.z, cz + 30);  // and out along the exit
    EXPECT_NEAR(end.y, 0.8f, 0.3f);
    EXPECT_GT(chassis.transform().up().y, 0.95f);
    EXPECT_EQ(bike.object().findComponent<BoxShape>()->mask, 0b011);  // switched back past the exit
}

TEST(Ride, LeaningFlipsTheBikeInTheAir) {
    PhysicsWorld w;
    w.physics.setGravity(Vec3(0));
    auto& bike = w.bike("Rider", {0, 10, 0});
    bike.playerControl = false;
    w.frames(10);
    bike.steering = -1;  // lean back: nose up, a back flip
    Vec3 nose0 = bike.object().transform().forward();
    w.frames(8);
    EXPECT_GT(bike.object().transform().forward().y, nose0.y + 0.05f);  // nose up first
    float turned = 0;                                                   // about x; nose up is negative
    for (int i = 0; i < 120; ++i) {
        w.frames(1);
        turned += bike.chassis()->angularVelocity() / 60.0f;
    }
    EXPECT_LT(turned, -2 * kPi);  // more than a whole turn
    EXPECT_LE(std::abs(bike.chassis()->angularVelocity()), bike.maxLeanSpeed + 0.5f);
}

TEST(Ride, BoostIsStrongButTheSpeedStaysBounded) {
    PhysicsWorld w;
    w.line("Ground", {{0, 0, -10}, {0, 0, 2000}});
    auto& bike = w.bike("Rider", {0, 0.8f, 0});
    bike.playerControl = false;
    bike.throttle = 1;
    w.frames(30);
    // As the in-race boost button does: 500 units/s^2 along forward, once a frame.
    PhysicsBody& body = *bike.chassis();
    float before = bike.speed();
    for (int i = 0; i < 60 * 4; ++i) {
        body.addForce(bike.object().transform().forward() * 500.0f, ForceKind::Acceleration);
        w.frames(1);
        ASSERT_LE(bike.speed(), bike.speedLimit + 0.01f);
        ASSERT_LT(std::abs(pitchDegrees(bike.object())), 45);
    }
    EXPECT_GT(bike.speed(), before + 10);
    EXPECT_GT(bike.speed(), bike.speedLimit - 1);
}

// A kinematic obstacle animated by game code, as the course's spinning and gliding
// obstacles are, pushes the bike through the physics.
class TurnAboutX : public Behaviour {
    SB_COMPONENT(TurnAboutX)
public:
    float degreesPerSecond = 90;
    void onStep() override { transform().rotateLocal({degreesPerSecond * float(world().gameDelta()), 0, 0}); }
    static void describe(Describe<TurnAboutX>&) {}
};

TEST(Ride, KinematicRotatingBarPushesTheBikeInsteadOfPassingThrough) {
    PhysicsWorld w;
    w.ground(-30, 30);
    auto& bike = w.bike("Rider", {0, 0.8f, -1.4f});
    bike.playerControl = false;
    w.frames(30);
    float startZ = bike.object().transform().position().z;

    // A bar hanging from a pivot above, swinging toward -z through where the bike stands.
    auto& pivot = w.object("Barrier", {0, 4, 0});
    w.body(pivot, BodyKind::Kinematic);
    auto& bar = w.box(pivot, {1, 3.6f, 0.3f});
    bar.offset = {0, -1.8f, 0};
    pivot.addComponent<TurnAboutX>();
    float fastest = 0;
    for (int i = 0; i < 60; ++i) {
        w.frames(1);
        fastest = std::max(fastest, bike.speed());
    }
    float z = bike.object().transform().position().z;
    EXPECT_LT(z, startZ - 1.0f) << "the bar went through the bike";
    EXPECT_GT(fastest, 1.0f);
    EXPECT_NEAR(pivot.transform().localAnglesDegrees().x, 90, 2);  // the bar kept its own motion
}

TEST(Ride, GlidingKinematicWallPushesABodyAhead) {
    PhysicsWorld w;
    w.ground(-30, 30);
    auto& crate = w.object("Crate", {0, 0.5f, 2});
    w.body(crate);
    w.box(crate, Vec3(1));
    auto& wall = w.object("Wall", {0, 1, 0});
    w.body(wall, BodyKind::Kinematic);
    w.box(wall, {1, 2, 0.5f});
    auto& glide = wall.addComponent<PathFollower>();
    glide.points = {{0, 1, 10}};
    glide.speed = 4;
    glide.faceAlongPath = false;
    w.frames(150);
    float gap = crate.transform().position().z - wall.transform().position().z;
    // Face to face, never inside: the wall's transform is already this frame's move (4/60)
    // ahead of its body, which sweeps there during the next frame's steps.
    EXPECT_GE(gap, 0.75f - 4.0f / 60 - 0.01f);
    EXPECT_GT(crate.transform().position().z, 9);
}

// Each wheel tells whether it touches the ground and which way that ground faces.
TEST(Ride, WheelsTellTheGroundTheyStandOn) {
    PhysicsWorld w;
    const float rise = std::tan(12 * kPi / 180);
    w.line("Slope", {{0, -20 * rise, -20}, {0, 20 * rise, 20}});
    auto& bike = w.bike("Rider", {0, 0.85f, 0});
    bike.playerControl = false;
    bike.brake = 1;
    bike.object().transform().setAnglesDegrees({-12, 0, 0});
    w.frames(60);
    for (auto contact : {bike.frontContact(), bike.rearContact()}) {
        EXPECT_TRUE(contact.touching);
        EXPECT_NEAR(std::atan2(-contact.normal.z, contact.normal.y), 12 * kPi / 180, 0.01f);
    }
    bike.object().transform().setPosition({0, 30, 0});
    w.frames(2);
    EXPECT_FALSE(bike.frontContact().touching || bike.rearContact().touching);
}

// A bike's wheels are written once a frame's steps are done, not after each step: after every
// frame, and whenever game code hears an entry in between, a wheel's transform is where its
// body is.
TEST(Ride, AWheelsTransformIsWhereItsBodyIsWheneverGameCodeCanReadIt) {
    PhysicsWorld w;
    auto input = std::make_shared<RidingInput>();
    w.world.provide(input);
    w.ground(-5, 200);
    auto& bike = w.bike("Bike", {0, 0.85f, 0});
    SceneObject& rear = *bike.rearWheel.get();
    std::vector<WheelReader*> readers;
    for (int i = 0; i < 12; ++i) {
        SceneObject& gate = w.object("Gate", {0, 0.5f, 2.0f + 2.1f * static_cast<float>(i)});
        w.box(gate, {1, 1, 0.2f}, true);
        auto& reader = gate.addComponent<WheelReader>();
        reader.wheel = &rear;
        readers.push_back(&reader);
    }
    w.frames(30);
    input->throttle = 1;
    for (int f = 0; f < 240; ++f) {
        w.frames(1);
        ASSERT_LT(WheelReader::gapOf(rear), 1e-4f) << "after frame " << f;
        ASSERT_LT(WheelReader::gapOf(*bike.frontWheel.get()), 1e-4f) << "after frame " << f;
    }
    int heard = 0;
    for (WheelReader* r : readers) {
        for (float gap : r->gaps) EXPECT_LT(gap, 1e-4f);
        heard += static_cast<int>(r->gaps.size());
    }
    EXPECT_GE(heard, 12) << "the bike rode through every gate";
}
