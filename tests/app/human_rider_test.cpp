// The human-like rider: what it does with what it sees, how late, and what it can see.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "physics/physics_fixture.h"
#include "platform/drawables/view_camera.h"
#include "platform/physics/physics.h"
#include "qa/autoplay/human_rider.h"
#include "qa/autoplay/human_sight.h"

namespace {

using app::GroundColumn;
using app::HumanRider;
using app::Sight;

// Radians in one degree; the pitches in these tests are written in degrees and multiplied by this.
constexpr float kDeg = std::numbers::pi_v<float> / 180;

// Ground seen from 10 m behind to 30 m ahead of z = 0, level at y = 0 unless `height` says.
template <class F>
Sight seeing(F height) {
    // Builds 81 columns one metre apart, from z = -10 to z = 70. The 41 up to z = 30 are filled
    // from `height`, where an empty optional means that the picture shows no ground there; the
    // rest keep a column's default state.
    Sight s;
    s.riding = true;
    s.groundFrom = -10;
    for (int i = 0; i <= 80; ++i) {
        float z = -10 + float(i);
        GroundColumn c;
        if (z <= 30) {
            auto h = height(z);
            c.seen = h ? GroundColumn::Seen::Ground : GroundColumn::Seen::Nothing;
            c.height = h.value_or(0);
        }
        s.ground.push_back(c);
    }
    return s;
}
// The 0 is wrapped in an optional on purpose: it means ground at height 0, while an empty optional
// would mean a hole.
Sight levelGround() {
    return seeing([](float) { return std::optional<float>(0); });
}

// Takes the sight by value, so one piece of ground can serve many cases. A positive pitch is nose
// up; front and rear say which wheels touch, which is what tells a wheelie from a nose dive.
Sight onWheels(Sight s, float pitch, bool front, bool rear, float speed = 15) {
    s.position = {0, 0.85f};
    s.velocity = {speed, 0};
    s.pitch = pitch;
    s.front.touching = front;
    s.rear.touching = rear;
    return s;
}

// Sets no wheel contact, and the ground builders set none either, so the wheels keep their default
// state and the cases count as flight.
Sight flying(Sight s, float pitch, glm::vec2 at, glm::vec2 velocity) {
    s.position = at;
    s.velocity = velocity;
    s.pitch = pitch;
    return s;
}

TEST(HumanRider, EachSightAsksForTheKeysItsRulesSay) {
    Sight pit = seeing([](float z) { return z > 8 && z < 14 ? std::nullopt : std::optional<float>(0); });
    Sight downhill = seeing([](float z) { return std::optional<float>(z > 10 ? -(z - 10) * std::tan(20 * kDeg) : 0.0f); });
    struct Case {
        const char* what;
        Sight sight;
        bool throttle, leanBack, leanForward, boost;
        std::vector<app::Tip> unheeded = {};
    };
    for (const Case& c : {
             Case{"level and clear: throttle and boost", onWheels(levelGround(), 0, true, true), true, false, false, true},
             Case{"a drop ahead: no boost", onWheels(pit, 0, true, true), true, false, false, false},
             Case{"too slow to boost", onWheels(levelGround(), 0, true, true, 5), true, false, false, false},
             Case{"a wheelie: off the throttle, lean forward", onWheels(levelGround(), 35 * kDeg, false, true), false, false, true, false},
             Case{"front wheel light but low: ride on", onWheels(levelGround(), 8 * kDeg, false, true), true, false, false, false},
             Case{"a nose dive: lean back", onWheels(levelGround(), -35 * kDeg, true, false), true, true, false, false},
             Case{"in the air, nose up over a level landing: lean forward", flying(levelGround(), 30 * kDeg, {0, 4}, {15, 0}), true, false,
                  true, false},
             Case{"in the air, nose down: lean back", flying(levelGround(), -30 * kDeg, {0, 4}, {15, 0}), true, true, false, false},
             Case{"in the air, level: hands still", flying(levelGround(), 2 * kDeg, {0, 4}, {15, 0}), true, false, false, false},
             Case{"nose down along a downhill landing it sees: hands still", flying(downhill, -20 * kDeg, {5, 3}, {12, 0}), true, false,
                  false, false},
             Case{"level over a downhill landing: lean forward", flying(downhill, 0, {5, 3}, {12, 0}), true, false, true, false},
             // Told to ride against a loading-screen tip, it does.
             Case{"against the wheelie tip: throttle on, no lean",
                  onWheels(levelGround(), 35 * kDeg, false, true),
                  true,
                  false,
                  false,
                  false,
                  {app::Tip::Wheelie}},
             Case{"against the landing tip: hands still in the air",
                  flying(levelGround(), 30 * kDeg, {0, 4}, {15, 0}),
                  true,
                  false,
                  false,
                  false,
                  {app::Tip::Landing}},
             Case{"against the boost tip: boost towards a drop", onWheels(pit, 0, true, true), true, false, false, true, {app::Tip::Boost}},
             Case{"against the throttle tip: off the throttle before a drop",
                  onWheels(pit, 0, true, true),
                  false,
                  false,
                  false,
                  false,
                  {app::Tip::Throttle}},
         }) {
        SCOPED_TRACE(c.what);
        HumanRider rider({0.25, 1, c.unheeded});
        HumanRider::Keys k = rider.rules(c.sight);
        EXPECT_EQ(k.throttle, c.throttle);
        EXPECT_EQ(k.leanBack, c.leanBack);
        EXPECT_EQ(k.leanForward, c.leanForward);
        EXPECT_EQ(k.boost, c.boost);
        EXPECT_FALSE(k.backToCheckpoint);
    }
}

TEST(HumanRider, ALandingOutOfSightCountsAsLevel) {
    // High over ground it cannot see: the flight leaves the picture before it comes down.
    Sight unseen = levelGround();
    for (auto& c : unseen.ground) c.seen = GroundColumn::Seen::Off;
    HumanRider rider({0.25, 1, {}});
    EXPECT_TRUE(rider.rules(flying(unseen, 20 * kDeg, {0, 30}, {20, 0})).leanForward);
    EXPECT_FALSE(rider.rules(flying(unseen, 0, {0, 30}, {20, 0})).leanForward);
}

TEST(HumanRider, PressesKeysFullyOnAndOffOneDelayAfterItSaw) {
    for (double reaction : {0.15, 0.35}) {
        SCOPED_TRACE(reaction);
        HumanRider rider({reaction, 7, {}});
        const double delay = rider.habits().delay;
        EXPECT_NEAR(delay, reaction, reaction * 0.1 + 1e-9);
        // A wheelie seen at 1 s, level riding before and after it.
        double firstUp = -1, throttleOffAt = -1;
        for (int frame = 0; frame < 180; ++frame) {
            double t = frame / 60.0;
            Sight s = t >= 1 && t < 1.3 ? onWheels(levelGround(), 35 * kDeg, false, true) : onWheels(levelGround(), 0, true, true);
            s.time = t;
            sb::RidingInput in = rider.decide(s);
            EXPECT_TRUE(in.throttle == 0 || in.throttle == 1);
            EXPECT_TRUE(in.lean == -1 || in.lean == 0 || in.lean == 1);
            if (in.throttle == 1 && firstUp < 0) firstUp = t;
            if (in.throttle == 0 && t > 0.5 && throttleOffAt < 0) throttleOffAt = t;
        }
        EXPECT_NEAR(firstUp, delay, 1 / 60.0 + 1e-9);  // hands still until it has seen that long
        EXPECT_NEAR(throttleOffAt, 1 + delay, 1 / 60.0 + 1e-9);
    }
}

TEST(HumanRider, AKeyJustChangedStaysSoForItsHold) {
    HumanRider rider({0.2, 3, {}});
    // A wheelie and level riding on alternate frames: the throttle flips no faster than the
    // hold allows.
    double lastChange = -1;
    float throttle = 0;
    int changes = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Sight s = onWheels(levelGround(), frame % 2 ? 35 * kDeg : 0, frame % 2 == 0, true);
        s.time = frame / 60.0;
        float now = rider.decide(s).throttle;
        if (now != throttle) {
            if (lastChange >= 0) {
                EXPECT_GE(s.time - lastChange, rider.habits().hold - 1e-9);
            }
            lastChange = s.time;
            throttle = now;
            ++changes;
        }
    }
    EXPECT_GT(changes, 4);
}

TEST(HumanRider, TheSeedDrawsHabitsWithinTheirRanges) {
    HumanRider a({0.25, 1, {}}), again({0.25, 1, {}}), b({0.25, 2, {}});
    EXPECT_EQ(a.habits().delay, again.habits().delay);
    EXPECT_EQ(a.habits().airBand, again.habits().airBand);
    EXPECT_NE(a.habits().delay, b.habits().delay);
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
        const app::RiderHabits h = HumanRider({0.25, seed, {}}).habits();
        EXPECT_GE(h.delay, 0.225);
        EXPECT_LE(h.delay, 0.275);
        EXPECT_GE(h.wheelieAngle, 15 * kDeg);
        EXPECT_LE(h.wheelieAngle, 22 * kDeg);
        EXPECT_GE(h.airBand, 5 * kDeg);
        EXPECT_LE(h.airBand, 9 * kDeg);
        EXPECT_GE(h.hold, 0.08);
        EXPECT_LE(h.hold, 0.12);
    }
}

TEST(HumanRider, ABikeThatStaysPutIsSentBackToTheCheckpointOnceUnlessTheTipIsIgnored) {
    for (bool heeded : {true, false}) {
        HumanRider rider({0.25, 1, heeded ? std::vector<app::Tip>{} : std::vector<app::Tip>{app::Tip::WayBack}});
        int presses = 0;
        bool held = false;
        // Eight seconds at speed 0 on level ground with both wheels down, so standing still is the
        // only thing wrong.
        for (int frame = 0; frame < 60 * 8; ++frame) {
            Sight s = onWheels(levelGround(), 0, true, true, 0);
            s.time = frame / 60.0;
            bool now = rider.decide(s).backToCheckpoint;
            // Counts the moments the key goes down, not the frames it is held, so a press lasting
            // several frames is one press.
            if (now && !held) ++presses;
            held = now;
        }
        EXPECT_EQ(presses, heeded ? 1 : 0);
    }
}

// What the screen shows: the ground the bike can touch inside the drawn camera's picture,
// nothing beyond it, a drop where no such ground is drawn down to the picture's lower edge.
TEST(HumanSight, SeesTheGroundTheBikeCanTouchInThePictureAndTheDropsInIt) {
    sbtest::PhysicsWorld w;
    w.line("Before", {{0, 0, -50}, {0, 0, 10}});
    w.line("Scenery", {{0, -3, 10}, {0, -3, 14}}, 10);  // in the picture, on a layer the bike cannot touch
    w.line("Between", {{0, 0, 14}, {0, 0, 20}});
    w.line("PitFloor", {{0, -40, 20}, {0, -40, 24}});  // touchable, far below the picture's edge
    w.line("After", {{0, 0, 24}, {0, 0, 200}});
    auto& bike = w.bike("Rider", {0, 0.85f, 0}, 0x1);
    bike.playerControl = false;
    auto& eye = w.object("Camera", {15, 3, 10});
    eye.transform().setAnglesDegrees({0, -90, 0});  // looks along -x at the course
    auto& camera = eye.addComponent<sb::ViewCamera>();
    camera.fieldOfView = 55;
    w.frames(30);
    ASSERT_LT(eye.transform().forward().x, -0.99f) << "the camera faces the course";
    app::HumanSight sight;
    Sight s = sight.look(w.world, bike);
    auto seen = [&](float z) { return s.column(z)->seen; };
    EXPECT_EQ(seen(0), GroundColumn::Seen::Ground);
    EXPECT_NEAR(s.column(5)->height, 0, 1e-3);
    EXPECT_EQ(seen(12), GroundColumn::Seen::Nothing) << "ground the bike cannot touch is no ground";
    EXPECT_EQ(seen(16), GroundColumn::Seen::Ground);
    EXPECT_EQ(seen(22), GroundColumn::Seen::Nothing) << "no ground down to the picture's edge is a drop";
    EXPECT_EQ(seen(40), GroundColumn::Seen::Off);  // beyond the picture's edge
    // The wheels touch as the picture shows them: ground drawn against each, level.
    EXPECT_TRUE(s.front.touching && s.rear.touching);
    EXPECT_NEAR(s.rear.groundAngle, 0, 1e-3);
    EXPECT_NEAR(s.position.x, 0, 0.1);
    // The screen shows no rates: those are the rider's own work.
    EXPECT_EQ(s.velocity, glm::vec2(0));
    EXPECT_EQ(s.pitchRate, 0);
    // Lifted clear of the ground, the wheels are seen in the air.
    bike.object().transform().setPosition({0, 3, 0});
    for (auto* wheel : {bike.frontWheel.get(), bike.rearWheel.get()})
        wheel->transform().setPosition(wheel->transform().position() + sb::Vec3(0, 2.15f, 0));
    Sight up = sight.look(w.world, bike);
    EXPECT_FALSE(up.front.touching || up.rear.touching);
}

// The rider works speed, direction, pitch rate and fall out from its own sights, whatever a
// sight claims for them.
TEST(HumanRider, WorksRatesOutFromItsOwnSights) {
    HumanRider rider({0.25, 1, {}});
    const float g = 14;
    Sight last;
    for (int frame = 0; frame <= 30; ++frame) {
        float t = frame / 60.0f;
        Sight s = levelGround();
        s.time = t;
        s.riding = true;
        s.position = {12 * t, 10 + 3 * t - 0.5f * g * t * t};  // a flight, no wheel down
        s.pitch = 0.1f + 0.8f * t;
        s.velocity = {999, 999};  // not the rider's to read
        s.pitchRate = 99;
        s.gravity = 1;
        last = rider.estimated(s);
    }
    const float t = 0.5f;
    EXPECT_NEAR(last.velocity.x, 12, 1e-2);
    EXPECT_NEAR(last.velocity.y, 3 - g * (t - 0.05f), 0.15);  // the mean over the last tenth of a second or so
    EXPECT_NEAR(last.pitchRate, 0.8f, 1e-2);
    EXPECT_NEAR(last.gravity, g, 0.05);
}

// The eye's error is one error for a whole glance: a pitch at the edge of its air band is
// judged the same way all the glance long, and differently in some other glance.
TEST(HumanRider, TheEyesErrorHoldsForAGlance) {
    HumanRider rider({0.25, 5, {}});
    const app::RiderHabits h = rider.habits();
    EXPECT_GE(h.glance, h.delay);
    Sight edge = flying(levelGround(), h.airBand, {0, 4}, {15, 0});
    int glances = 0, forward = 0, changesWithin = 0;
    double glanceStart = 0;
    bool first = true, was = false;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        edge.time = frame / 60.0;
        bool now = rider.rules(edge).leanForward;
        bool newGlance = first || edge.time - glanceStart >= h.glance - 1e-9;
        if (newGlance) {
            glanceStart = edge.time;
            ++glances;
            forward += now;
        } else if (now != was) {
            ++changesWithin;
        }
        first = false;
        was = now;
    }
    EXPECT_EQ(changesWithin, 0);
    EXPECT_GT(forward, 0);
    EXPECT_LT(forward, glances);
}

// A bike under a panel is not ridden.
TEST(HumanRider, LetsGoOfEveryKeyWhileAPanelCoversTheBike) {
    HumanRider rider({0.25, 1, {}});
    Sight s = onWheels(levelGround(), 0, true, true);
    s.covered = true;
    HumanRider::Keys k = rider.rules(s);
    EXPECT_FALSE(k.throttle || k.leanBack || k.leanForward || k.boost || k.backToCheckpoint);
}

}  // namespace
