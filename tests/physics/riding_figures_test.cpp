// Every bike of content/bikes/bikes.json, with its own riding figures, on small test courses
// built here to the limits content/courses/courses.json sets on the real courses: the falls a
// player cannot see coming do not happen. Throttle held over the steepest crest, the tallest
// rolling bumps or a small bump does not loop the bike backwards or throw it; a landing on
// both wheels from the highest drop the courses make is ridden away from.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "physics_fixture.h"

using namespace sb;
using sbtest::EntryRecorder;
using sbtest::PhysicsWorld;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDeg = kPi / 180;
const std::filesystem::path kContent = std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "content";

nlohmann::json readJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

const nlohmann::json& bikes() {
    static const nlohmann::json list = readJson(kContent / "bikes/bikes.json")["bikes"];
    return list;
}
const nlohmann::json& limits() {
    static const nlohmann::json l = readJson(kContent / "courses/courses.json")["limits"];
    return l;
}

// A ground line along z from a height function, a point every half metre.
std::vector<Vec3> profile(float z0, float z1, const std::function<float(float)>& y) {
    std::vector<Vec3> pts;
    for (float z = z0; z <= z1 + 1e-3f; z += 0.5f) pts.push_back({0, y(z), z});
    return pts;
}

// A bike as the gameplay scenes build it, with one bike's figures from bikes.json.
struct TestRide {
    PhysicsWorld w;
    std::shared_ptr<RidingInput> input = std::make_shared<RidingInput>();
    EntryRecorder* falls = nullptr;
    MotorbikeController* bike = nullptr;

    explicit TestRide(const nlohmann::json& figures, Vec3 at) {
        w.world.provide(input);
        w.world.provide(std::make_shared<FallVolumeTags>(FallVolumeTags{{"gameover"}}));
        SceneObject& volume = w.object("FallVolume", {0, -200, 0});
        volume.setTag("gameover");
        w.box(volume, {1, 1, 100}, true);
        falls = &volume.addComponent<EntryRecorder>();
        bike = &w.bike("Rider", at);
        MotorbikeController& c = *bike;
        c.chassis()->mass = figures["mass"];
        c.chassis()->inertia = figures.value("inertia", 0.0f);
        for (SceneObject* wheel : {c.frontWheel.get(), c.rearWheel.get()}) wheel->findComponent<CircleShape>()->friction = figures["grip"];
        // The riding figures by field name, as the scenes give them to the controller.
        struct NoObjects : FieldReader {
            SceneObject* object(std::string_view) override { return nullptr; }
        } reader;
        for (auto& [field, value] : figures["riding"].items()) {
            const FieldInfo* info = c.type().field(field);
            if (!info) {
                ADD_FAILURE() << "the motorbike controller has no field " << field;
                continue;
            }
            info->type->read(info->address(c), value, reader);
        }
    }

    float pitch() const {
        Vec3 f = bike->transform().forward();
        return std::atan2(f.y, f.z);
    }
    bool onBothWheels() const { return bike->frontContact().touching && bike->rearContact().touching; }
};

std::string name(const nlohmann::json& bike) { return bike["name"].get<std::string>(); }

// --- a landing from the highest drop

TEST(RidingFigures, EveryBikeRidesAwayFromAFlatLandingFromTheHighestDrop) {
    const float drop = limits()["drop"];
    for (const auto& figures : bikes()) {
        for (float pitchError : {-6.0f, 0.0f, 6.0f}) {
            SCOPED_TRACE(name(figures) + ", nose " + std::to_string(int(pitchError)) + " degrees");
            TestRide r(figures, {0, 0.85f + drop, 0});
            r.w.line("Ground", {{0, 0, -50}, {0, 0, 300}});
            r.bike->object().transform().setAnglesDegrees({-pitchError, 0, 0});
            r.w.frames(1);
            r.bike->chassis()->setVelocity({0, 0, 20});
            r.input->throttle = 1;
            float worst = 0;
            for (int i = 0; i < 60 * 3; ++i) {
                r.w.frames(1);
                worst = std::max(worst, std::abs(r.pitch()));
            }
            EXPECT_EQ(r.falls->triggers(), 0);
            EXPECT_LT(worst, 35 * kDeg) << "thrown about by the landing";
            EXPECT_TRUE(r.onBothWheels());
            EXPECT_GT(r.bike->speed(), 10);
        }
    }
}

// --- throttle held over crests and bumps

struct Crest {
    const char* what;
    std::function<float(float)> ground;  // height along the course; the feature starts at z = 40
};

std::vector<Crest> crests() {
    const float lip = float(limits()["lipAngle"]) * kDeg;
    const float slope = float(limits()["slopeAngle"]) * kDeg;
    const float bumpHeight = limits()["bumpHeight"];
    const float bumpLength = limits()["bumpLength"];
    // A kicker as the courses build one: a circular arc rising to its lip over 12 m, and a
    // table beyond it, 14 m long, then a ramp down.
    const float kickLength = 12, radius = kickLength / std::sin(lip), kickHeight = radius * (1 - std::cos(lip));
    auto kicker = [=](float z) {
        float d = z - 40;
        if (d <= 0) return 0.0f;
        if (d <= kickLength) return radius - std::sqrt(radius * radius - d * d);
        if (d <= kickLength + 14) return kickHeight;
        return std::max(0.0f, kickHeight - (d - kickLength - 14) * std::tan(lip * 0.6f));
    };
    auto hill = [=](float z) {
        // Up the steepest slope for 8 m of rise, a rounded top, level beyond.
        float d = z - 40, run = 8 / std::tan(slope);
        if (d <= 0) return 0.0f;
        if (d <= run) return d * std::tan(slope);
        return 8.0f;
    };
    auto rolling = [=](float z) {
        float d = z - 40;
        if (d <= 0 || d >= 6 * bumpLength) return 0.0f;
        return bumpHeight * (1 - std::cos(2 * kPi * d / bumpLength)) / 2;
    };
    return {{"the steepest kicker onto a table", kicker}, {"the top of the steepest slope", hill}, {"the tallest rolling bumps", rolling}};
}

TEST(RidingFigures, ThrottleHeldOverCrestsAndBumpsNeverLoopsTheBikeBackwards) {
    for (const Crest& crest : crests()) {
        for (const auto& figures : bikes()) {
            for (float runUp : {0.0f, 0.6f, 1.0f}) {  // start speed as a share of the bike's top speed
                SCOPED_TRACE(std::string(crest.what) + ", " + name(figures) + ", run-up " + std::to_string(runUp));
                TestRide r(figures, {0, 0.85f, 0});
                r.w.line("Ground", profile(-20, 400, crest.ground));
                r.w.frames(1);
                r.bike->chassis()->setVelocity({0, 0, runUp * r.bike->topSpeed});
                r.input->throttle = 1;
                float highest = -kPi;
                for (int i = 0; i < 60 * 20 && r.bike->transform().position().z < 150; ++i) {
                    r.w.frames(1);
                    highest = std::max(highest, r.pitch());
                }
                EXPECT_EQ(r.falls->triggers(), 0);
                EXPECT_LT(highest, 60 * kDeg) << "the nose went up and over";
                EXPECT_GE(r.bike->transform().position().z, 150) << "it never got past the crest";
                r.w.frames(60);
                EXPECT_LT(std::abs(r.pitch()), 15 * kDeg);
            }
        }
    }
}

// A loop as the courses build one: the ground runs into its rising half on one collision
// layer; at the top a volume switches the bike to the layer of the falling half and the exit.
TEST(RidingFigures, EveryBikeGoesRoundTheBiggestLoopOnThrottleAlone) {
    const float R = limits()["loopRadius"], cz = 80;
    auto arc = [&](float from, float to) {
        std::vector<Vec3> pts;
        for (float a = from; a <= to + 1e-3f; a += 7.5f) pts.push_back({0, R - R * std::cos(a * kDeg), cz + R * std::sin(a * kDeg)});
        return pts;
    };
    for (const auto& figures : bikes()) {
        SCOPED_TRACE(name(figures));
        TestRide r(figures, {0, 0.85f, 0});
        std::vector<Vec3> rising{{0, 0, -20}};
        for (Vec3 p : arc(0, 210)) rising.push_back(p);
        std::vector<Vec3> falling = arc(150, 360);
        falling.push_back({0, 0, 300});
        r.w.line("Rising", rising, 1);
        r.w.line("Falling", falling, 2);
        auto& top = r.w.object("Top", {0, 2 * R - 0.8f, cz});
        r.w.box(top, {2, 1.6f, 1.0f}, true);
        top.addComponent<LayerSwitchVolume>().mask = 0b101;
        for (SceneObject* part : {&r.bike->object(), r.bike->frontWheel.get(), r.bike->rearWheel.get()})
            part->findComponent<CollisionShape>()->mask = 0b011;
        r.w.frames(1);
        // A bike comes to a loop at its own top speed, a run-up after the last checkpoint.
        r.bike->chassis()->setVelocity({0, 0, r.bike->topSpeed});
        r.input->throttle = 1;
        for (int i = 0; i < 60 * 15 && r.bike->transform().position().z < cz + 40; ++i) r.w.frames(1);
        EXPECT_GT(r.bike->transform().position().z, cz + 40) << "it did not get round";
        EXPECT_EQ(r.falls->triggers(), 0);
    }
}

TEST(RidingFigures, ASmallBumpDoesNotThrowTheBike) {
    // A drum set in the ground with a little of it showing, as the courses' rollers are.
    const float r0 = limits()["smallBump"]["radius"], showing = limits()["smallBump"]["height"];
    auto bump = [=](float z) {
        float d = z - 40;
        float h = std::sqrt(std::max(0.0f, r0 * r0 - d * d)) - (r0 - showing);
        return std::max(0.0f, h);
    };
    for (const auto& figures : bikes()) {
        for (float speed : {8.0f, 16.0f, float(figures["riding"]["topSpeed"])}) {
            SCOPED_TRACE(name(figures) + " at " + std::to_string(int(speed)));
            TestRide r(figures, {0, 0.85f, 0});
            r.w.line("Ground", profile(-20, 300, bump));
            r.w.frames(1);
            r.bike->chassis()->setVelocity({0, 0, speed});
            r.input->throttle = 1;
            float worst = 0;
            for (int i = 0; i < 60 * 6 && r.bike->transform().position().z < 90; ++i) {
                r.w.frames(1);
                worst = std::max(worst, std::abs(r.pitch()));
            }
            // At speed it may hop: a hop is not a throw.
            EXPECT_EQ(r.falls->triggers(), 0);
            EXPECT_LT(worst, 20 * kDeg);
            EXPECT_TRUE(r.onBothWheels());
        }
    }
}

}  // namespace
