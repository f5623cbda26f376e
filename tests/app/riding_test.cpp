// Riding input from the player's devices, and the riding bot's decisions.
#include <gtest/gtest.h>

#include <numbers>

#include "desktop/input/riding_sources.h"
#include "desktop/input/touch_riding.h"
#include "qa/autoplay/riding_bot.h"

namespace {

using app::ControllerRiding;
using app::RidingKeys;

// Checks how keys, controller and touch are merged into one input. Each row gives the three
// sources and the result expected of them.
TEST(RidingSources, DevicesAddUp) {
    struct Case {
        const char* what;
        RidingKeys keys;
        ControllerRiding pad;
        RidingKeys touch;
        float throttle, brake, lean;
        bool boost;
        bool backToCheckpoint = false;
    };
    RidingKeys none;
    RidingKeys up{.throttle = true};
    RidingKeys forward{.leanForward = true};
    RidingKeys backBoost{.leanBack = true, .boost = true};
    // Leans are summed and then limited: forward and back give 1 - 1 = 0, while 1 + 0.7 + 1 = 2.7
    // is cut to 1. A key with the trigger at 0.5 gives a throttle of 1, not 1.5. Boost and the way
    // back need only one source.
    for (const Case& c : {
             Case{"nothing held", none, {}, none, 0, 0, 0, false},
             Case{"keys", up, {}, none, 1, 0, 0, false},
             Case{"the strongest throttle", none, {.throttle = 0.4f}, none, 0.4f, 0, 0, false},
             Case{"key over half a trigger", up, {.throttle = 0.5f}, none, 1, 0, 0, false},
             Case{"leans cancel", forward, {}, backBoost, 0, 0, 0, true},
             Case{"leans clamp", forward, {.lean = 0.7f}, forward, 0, 0, 1, false},
             Case{"brake from the pad", none, {.brake = 0.3f, .boost = true}, none, 0, 0.3f, 0, true},
             Case{"back to the checkpoint from a key", {.backToCheckpoint = true}, {}, none, 0, 0, 0, false, true},
             Case{"back to the checkpoint from the pad", none, {.backToCheckpoint = true}, none, 0, 0, 0, false, true},
         }) {
        SCOPED_TRACE(c.what);
        sb::RidingInput r = app::combineRiding(c.keys, c.pad, c.touch);
        EXPECT_FLOAT_EQ(r.throttle, c.throttle);
        EXPECT_FLOAT_EQ(r.brake, c.brake);
        EXPECT_FLOAT_EQ(r.lean, c.lean);
        EXPECT_EQ(r.boost, c.boost);
        EXPECT_EQ(r.backToCheckpoint, c.backToCheckpoint);
    }
}

TEST(RidingSources, StickDeadZone) {
    EXPECT_FLOAT_EQ(app::withoutDeadZone(0.15f), 0);
    // What is left past the dead zone is stretched back to the full range and keeps its sign. The
    // values fit a dead zone of 0.2: (0.6 - 0.2) / 0.8 = 0.5, and a full push still gives 1.
    EXPECT_FLOAT_EQ(app::withoutDeadZone(-0.6f), -0.5f);
    EXPECT_FLOAT_EQ(app::withoutDeadZone(1.0f), 1);
}

TEST(TouchRiding, FingersHoldTheControlsTheyAreOn) {
    sb::ScreenRect::Box canvas{0, 0, 1280, 720};
    auto zones = app::touchZones(canvas);
    auto centre = [](const sb::ScreenRect::Box& b) { return sb::Vec2{b.x + b.width / 2, b.y + b.height / 2}; };
    // Throttle with one finger and lean forward with another, at once.
    RidingKeys held = app::heldTouchControls(canvas, {centre(zones[3].box), centre(zones[1].box)});
    EXPECT_TRUE(held.throttle);
    EXPECT_TRUE(held.leanForward);
    EXPECT_FALSE(held.brake || held.leanBack || held.boost);
    // The middle of the screen belongs to no control.
    EXPECT_FALSE(app::onTouchControl(canvas, {640, 360}));
    // On a wider window the right-hand controls follow the right edge.
    sb::ScreenRect::Box wide{0, 0, 1600, 720};
    // The canvas is 1600 - 1280 = 320 wider, so a control tied to the right edge moves by about
    // that much; one placed from the left would not move.
    EXPECT_GT(app::touchZones(wide)[3].box.x, zones[3].box.x + 300);
}

constexpr float kDeg = std::numbers::pi_v<float> / 180;

TEST(RidingBot, RidesLevelGroundFlatOutAndBoostsOnStraights) {
    app::RidingBot bot;
    app::BikeState bike{.pitch = 0, .pitchRate = 0, .velocity = {15, 0}, .grounded = true};
    sb::RidingInput first = bot.decide(bike, 0.1);
    EXPECT_FLOAT_EQ(first.throttle, 1);
    EXPECT_FLOAT_EQ(first.lean, 0);
    EXPECT_FALSE(first.boost);  // not yet settled after touching down
    // The bot keeps state between calls: ten more steps of 0.1 s give it a second on the ground,
    // after which it counts as settled and boosts.
    for (int i = 0; i < 10; ++i) bot.decide(bike, 0.1);
    EXPECT_TRUE(bot.decide(bike, 0.1).boost);
    // Only the speed changes, so it alone must be what stops the boost.
    bike.velocity = {44, 0};  // near the limit
    EXPECT_FALSE(bot.decide(bike, 0.1).boost);
}

TEST(RidingBot, LeansAgainstAWheelieButNotAgainstALoop) {
    app::RidingBot bot;
    // The nose is 30 degrees above a level direction of travel and still rising; a positive lean
    // is forward and brings it down.
    app::BikeState wheelie{.pitch = 30 * kDeg, .pitchRate = 1, .velocity = {10, 0}, .grounded = true};
    EXPECT_GT(bot.decide(wheelie, 0.1).lean, 0.5f);
    // Halfway up a loop: nose straight up, moving straight up.
    app::BikeState loop{.pitch = 90 * kDeg, .pitchRate = 2, .velocity = {0, 12}, .grounded = true};
    sb::RidingInput r = bot.decide(loop, 0.1);
    EXPECT_FLOAT_EQ(r.lean, 0);
    EXPECT_FLOAT_EQ(r.throttle, 1);
}

TEST(RidingBot, InTheAirBringsTheNoseTowardsALevelLanding) {
    app::RidingBot bot;
    // Falling at 3 m/s while moving at 15, with no spin, so the lean comes from the angle alone:
    // positive for a raised nose, negative for a lowered one.
    app::BikeState noseUp{.pitch = 40 * kDeg, .pitchRate = 0, .velocity = {15, -3}, .grounded = false};
    EXPECT_GT(bot.decide(noseUp, 0.1).lean, 0.5f);
    app::BikeState noseDown{.pitch = -50 * kDeg, .pitchRate = 0, .velocity = {15, -3}, .grounded = false};
    sb::RidingInput r = bot.decide(noseDown, 0.1);
    EXPECT_LT(r.lean, -0.5f);
    EXPECT_FLOAT_EQ(r.throttle, 1);  // a spinning rear wheel helps the nose up
    // Already right, and turning no further: nothing to do.
    app::BikeState right{.pitch = -5 * kDeg, .pitchRate = 0, .velocity = {15, -3}, .grounded = false};
    // Allows a small lean, since -5 degrees is close to the wanted angle but need not match it
    // exactly.
    EXPECT_NEAR(bot.decide(right, 0.1).lean, 0, 0.1f);
}

TEST(RidingBot, AnglesWrap) {
    // 270 degrees is the same direction as -90, which is the form wanted; an angle already within
    // half a turn comes back unchanged.
    EXPECT_NEAR(app::wrapAngle(3 * std::numbers::pi_v<float> / 2), -std::numbers::pi_v<float> / 2, 1e-5f);
    EXPECT_NEAR(app::wrapAngle(-0.5f), -0.5f, 1e-6f);
}

}  // namespace
