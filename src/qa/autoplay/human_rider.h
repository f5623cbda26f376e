#pragma once
// A rider that rides as a person at the keys does, to measure how hard the courses are: it
// knows only what the screen shows (the bike, and the ground inside the picture), presses
// keys fully on or off, acts on what it saw a reaction delay ago, and holds a key it has just
// changed for a moment. The seed draws its habits (delay, thresholds) and the small errors of
// its eye. Its rules are written out in docs/riders.md; this is that text in code.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/riding_input.h"

namespace app {

// One upright line of the course plane at a whole step along z, as the screen shows it.
struct GroundColumn {
    enum class Seen : std::uint8_t {
        Off,      // outside the picture
        Nothing,  // in the picture, and no ground under it as far down as the picture goes
        Ground,   // ground in the picture, at `height`
    };
    Seen seen = Seen::Off;
    float height = 0;
};

// Which way a wheel's ground runs: the surface's rise along +z, radians.
struct WheelSight {
    bool touching = false;
    float groundAngle = 0;
};

// What the screen shows at one moment, and (velocity, pitchRate, gravity) what the rider has
// worked out from the sights before it: the screen shows no rates.
struct Sight {
    double time = 0;        // game seconds
    bool riding = false;    // the bike answers the keys (player control)
    bool covered = false;   // a panel on screen covers the bike
    glm::vec2 position{0};  // chassis centre (z, y)
    float pitch = 0;        // radians, nose above level
    WheelSight front, rear;
    // Worked out by the rider from its earlier sights (HumanRider::decide), never seen.
    glm::vec2 velocity{0};
    float pitchRate = 0;  // radians/s, nose rising
    float gravity = 9.81f;
    float groundFrom = 0;  // z of the first column
    float groundStep = 1;
    std::vector<GroundColumn> ground;

    const GroundColumn* column(float z) const;
    // The height of ground seen at z (between the two seen columns round it), if seen.
    std::optional<float> groundAt(float z) const;
};

// What the seed draws for one ride.
struct RiderHabits {
    double delay = 0.25;         // seconds from seeing to pressing
    float anticipation = 0.5;    // share of the delay over which a turning bike's pitch is carried on
    float wheelieAngle = 0.3f;   // radians of nose over the ground that count as a wheelie
    float noseDownAngle = 0.3f;  // radians of nose under the ground that count as a nose dive
    float airBand = 0.12f;       // radians either side of the landing slope left alone in the air
    double hold = 0.1;           // seconds a key stays as it was just set
    float eyeError = 0.026f;     // radians: the most a seen pitch is off
    double glance = 0.3;         // seconds one look lasts: an eye's error holds this long
};

// The loading screen's tips the rider can be told not to heed, to show what each one is worth:
// each stands for one of its rules (docs/riders.md).
enum class Tip : std::uint8_t {
    Landing,   // match the landing slope in the air
    Wheelie,   // ease off and lean forward when the front wheel climbs
    Throttle,  // keep the throttle on over crests and bumps
    Boost,     // boost on clear straights only
    WayBack,   // the back-to-checkpoint key when stuck
};
// "landing", "wheelie", "throttle", "boost", "way-back"; nullopt for any other name.
std::optional<Tip> tipNamed(const std::string& name);

struct HumanRiderSettings {
    double reaction = 0.25;
    std::uint64_t seed = 1;
    std::vector<Tip> unheeded;  // tips the rider rides against
};

class HumanRider {
public:
    explicit HumanRider(HumanRiderSettings settings);

    // Called once a frame with what the screen shows now; the keys held this frame.
    sb::RidingInput decide(const Sight& now);
    // The rates of `seen` worked out from the sights acted on before it (`behind_`): speed
    // and direction over the last glance, the pitch's rate likewise, and how fast things fall
    // from three points of a flight (else what it learned on the flights before).
    Sight estimated(const Sight& seen);
    const RiderHabits& habits() const { return habits_; }

    // The keys the rules ask for, seen `seen` (already as late as the delay makes it), the
    // sights before it kept for the stuck rule. Public for tests: what one sight leads to.
    struct Keys {
        bool throttle = false, leanBack = false, leanForward = false, boost = false, backToCheckpoint = false;
    };
    Keys rules(const Sight& seen);

private:
    float uniform(float lo, float hi);
    // The ground seen from 2 m to `ahead` runs on along the slope with no drop.
    bool clearAhead(const Sight& s, float slope, float ahead = 25) const;
    std::optional<float> landingSlope(const Sight& s) const;
    bool stuck(const Sight& s) const;
    bool heeds(Tip tip) const;

    HumanRiderSettings settings_;
    RiderHabits habits_;
    std::uint64_t random_;
    std::deque<Sight> seen_;    // waiting out the delay
    std::deque<Sight> recent_;  // the last few seconds acted on, for the stuck rule
    std::deque<Sight> behind_;  // the last sights acted on, for the rates
    float learnedGravity_ = 9.81f;
    float eyeOff_ = 0;  // the error of the glance under way
    double glanceSince_ = -1e9;
    bool wheelie_ = false, noseDown_ = false;
    double lastBack_ = -1e9;

    struct HeldKey {
        bool on = false;
        double since = -1e9;
    };
    HeldKey throttle_, leanBack_, leanForward_, boost_, back_;
    void press(HeldKey& key, bool want, double now);
};

// The angle of the ground a wheel stands on, from the surface's normal (z, y).
float groundAngleOf(glm::vec2 normal);

}  // namespace app
