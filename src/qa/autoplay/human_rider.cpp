/*
 * Turns what the screen shows into key presses as a person would, late and a little wrong. decide
 * queues the sights until one is old enough, estimated adds speed, pitch rate and gravity from
 * earlier ones, rules chooses the keys, and press limits how soon a key may change. State is
 * carried from call to call, so sights must come in time order and a new ride needs a new rider.
 * All chance comes from one seeded generator, so equal settings and sights give equal keys.
 */
#include "qa/autoplay/human_rider.h"

#include <algorithm>
#include <cmath>

#include "qa/autoplay/riding_bot.h"

namespace app {

namespace {
constexpr float kDeg = 3.14159265f / 180;
constexpr float kStandingHeight = 0.85f;  // chassis centre over the ground, on both wheels
constexpr double kStuckSeconds = 4;
constexpr float kStuckDistance = 1;
constexpr double kBackAgainAfter = 5;
constexpr double kRateSpan = 0.1;  // seconds between the two sights a rate is worked out from
}  // namespace

const GroundColumn* Sight::column(float z) const {
    if (ground.empty() || groundStep <= 0) return nullptr;
    // Takes the nearest column: with columns from 10 in steps of 1, z = 12.4 gives column 2. The
    // range is tested as a float because a negative value must not reach the unsigned cast.
    float i = std::round((z - groundFrom) / groundStep);
    if (i < 0 || i >= float(ground.size())) return nullptr;
    return &ground[std::size_t(i)];
}

std::optional<float> Sight::groundAt(float z) const {
    if (ground.empty() || groundStep <= 0) return std::nullopt;
    float f = (z - groundFrom) / groundStep;
    if (f < 0 || f > float(ground.size() - 1)) return std::nullopt;
    std::size_t a = std::size_t(std::floor(f));
    std::size_t b = std::min(a + 1, ground.size() - 1);
    const GroundColumn &ca = ground[a], &cb = ground[b];
    // Heights are not blended across an edge. Between ground at column 2 and a gap at column 3,
    // 2.3 gives column 2's height and 2.7 gives nothing.
    if (ca.seen != GroundColumn::Seen::Ground || cb.seen != GroundColumn::Seen::Ground) {
        const GroundColumn& nearest = (f - float(a) < 0.5f) ? ca : cb;
        if (nearest.seen == GroundColumn::Seen::Ground) return nearest.height;
        return std::nullopt;
    }
    float t = f - float(a);
    return ca.height + (cb.height - ca.height) * t;
}

// A surface rising along +z has a normal leaning back, so its negative z part comes out as a
// positive angle.
float groundAngleOf(glm::vec2 normal) { return std::atan2(-normal.x, normal.y); }

std::optional<Tip> tipNamed(const std::string& name) {
    static const std::pair<const char*, Tip> names[] = {{"landing", Tip::Landing},
                                                        {"wheelie", Tip::Wheelie},
                                                        {"throttle", Tip::Throttle},
                                                        {"boost", Tip::Boost},
                                                        {"way-back", Tip::WayBack}};
    for (auto& [n, tip] : names)
        if (name == n) return tip;
    return std::nullopt;
}

bool HumanRider::heeds(Tip tip) const {
    return std::find(settings_.unheeded.begin(), settings_.unheeded.end(), tip) == settings_.unheeded.end();
}

// Each draw moves the generator on, so adding or reordering draws changes the ride a seed gives.
// The glance is drawn last because it builds on the delay.
HumanRider::HumanRider(HumanRiderSettings settings) : settings_(settings), random_(settings.seed * 0x9E3779B97F4A7C15ull + 0x5eed) {
    habits_.delay = settings.reaction * uniform(0.9f, 1.1f);
    habits_.anticipation = uniform(0.4f, 0.6f);
    habits_.wheelieAngle = uniform(15, 22) * kDeg;
    habits_.noseDownAngle = uniform(15, 22) * kDeg;
    habits_.airBand = uniform(5, 9) * kDeg;
    habits_.hold = uniform(0.08f, 0.12f);
    habits_.eyeError = 1.5f * kDeg;
    habits_.glance = habits_.delay * uniform(1.0f, 1.5f);
}

float HumanRider::uniform(float lo, float hi) {
    // splitmix64: the same numbers on every machine for a seed.
    std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, for a fraction of the range.
    double u = double(z >> 11) / double(1ull << 53);
    return lo + (hi - lo) * float(u);
}

void HumanRider::press(HeldKey& key, bool want, double now) {
    // A change asked for too soon is dropped, not queued; the rules ask again with the next sight.
    // With a hold of 0.1, a key set at 10.00 stays put until 10.10.
    if (key.on == want || now - key.since < habits_.hold) return;
    key.on = want;
    key.since = now;
}

sb::RidingInput HumanRider::decide(const Sight& now) {
    seen_.push_back(now);
    // Act on the newest sight that is at least the delay old.
    double due = now.time - habits_.delay;
    while (seen_.size() >= 2 && seen_[1].time <= due) seen_.pop_front();
    // With a delay of 0.25 at time 2.00, sights up to 1.75 are due: of 1.70, 1.74 and 1.76, the
    // second is acted on. When none is due the keys stay as they are.
    if (seen_.front().time <= due) {
        Keys want = rules(estimated(seen_.front()));
        press(throttle_, want.throttle, now.time);
        press(leanBack_, want.leanBack, now.time);
        press(leanForward_, want.leanForward, now.time);
        press(boost_, want.boost, now.time);
        press(back_, want.backToCheckpoint, now.time);
        // Removed so that no sight is acted on twice.
        seen_.pop_front();
    }
    sb::RidingInput in;
    in.throttle = throttle_.on ? 1.0f : 0.0f;
    in.lean = (leanForward_.on ? 1.0f : 0.0f) - (leanBack_.on ? 1.0f : 0.0f);
    in.boost = boost_.on;
    in.backToCheckpoint = back_.on;
    return in;
}

Sight HumanRider::estimated(const Sight& seen) {
    Sight s = seen;
    // The sight at least kRateSpan older, and one as much older again.
    auto before = [&](double t) -> const Sight* {
        // Searches from the newest back; the tiny margin keeps rounding from missing a sight
        // exactly one span old.
        for (auto it = behind_.rbegin(); it != behind_.rend(); ++it)
            if (it->time <= t + 1e-9) return &*it;
        return nullptr;
    };
    const Sight* a = before(seen.time - kRateSpan);
    const Sight* b = a ? before(a->time - kRateSpan) : nullptr;
    auto airborne = [](const Sight& x) { return !x.front.touching && !x.rear.touching; };
    if (a && seen.time > a->time) {
        float dt = float(seen.time - a->time);
        s.velocity = (seen.position - a->position) / dt;
        s.pitchRate = wrapAngle(seen.pitch - a->pitch) / dt;
        if (b && a->time > b->time && airborne(seen) && airborne(*a) && airborne(*b)) {
            float dt0 = float(a->time - b->time);
            // Gravity is the drop in mean climbing speed over the time between the middles of the
            // two spans. Climbing 0.2 and then 0.1 in spans of 0.1 s is 2 and then 1 m/s, so 10
            // m/s². All three sights must be airborne, as the ground would hold the bike up.
            float fall = -((seen.position.y - a->position.y) / dt - (a->position.y - b->position.y) / dt0) / (0.5f * (dt + dt0));
            if (fall > 1 && fall < 100) learnedGravity_ = fall;
        }
    }
    s.gravity = learnedGravity_;
    // Stored after the searches, so a sight is measured only against those before it.
    behind_.push_back(seen);
    while (behind_.size() > 2 && behind_.front().time < seen.time - 3 * kRateSpan) behind_.pop_front();
    return s;
}

HumanRider::Keys HumanRider::rules(const Sight& s) {
    // Remembered even when the bike is covered. The extra half second ensures that a sight at
    // least kStuckSeconds old is still there for stuck to find.
    recent_.push_back(s);
    while (recent_.size() > 1 && recent_.front().time < s.time - kStuckSeconds - 0.5) recent_.pop_front();

    Keys k;
    // A bike it cannot see is no bike to ride: hands off until the panel goes.
    if (s.covered) return k;
    // The eye is a little off, by the same for a whole glance; a bike turning is seen as going
    // on turning for a moment.
    if (s.time - glanceSince_ >= habits_.glance) {
        glanceSince_ = s.time;
        eyeOff_ = uniform(-habits_.eyeError, habits_.eyeError);
    }
    // Turning at 1 rad/s with an anticipation of 0.5 and a delay of 0.25, the pitch is taken 0.125
    // rad further on.
    float pitch = s.pitch + eyeOff_ + s.pitchRate * habits_.anticipation * float(habits_.delay);
    float speed = glm::length(s.velocity);
    if (s.front.touching || s.rear.touching) {
        // With both wheels down, the two directions are summed as vectors, which gives their
        // middle angle: 10 and 20 degrees make 15.
        float slope;
        if (s.front.touching && s.rear.touching)
            slope = std::atan2(std::sin(s.front.groundAngle) + std::sin(s.rear.groundAngle),
                               std::cos(s.front.groundAngle) + std::cos(s.rear.groundAngle));
        else
            slope = s.front.touching ? s.front.groundAngle : s.rear.groundAngle;
        float off = wrapAngle(pitch - slope);
        // Starts and ends at different angles so the keys do not flicker: a wheelie that starts
        // above 20 degrees ends below 10, or once the front wheel is down. The nose dive below
        // works the same way, ending at 0.3 of its angle.
        if (heeds(Tip::Wheelie) && s.rear.touching && !s.front.touching && off > habits_.wheelieAngle) wheelie_ = true;
        if (wheelie_ && (s.front.touching || off < habits_.wheelieAngle * 0.5f)) wheelie_ = false;
        if (s.front.touching && !s.rear.touching && off < -habits_.noseDownAngle) noseDown_ = true;
        if (noseDown_ && (s.rear.touching || off > -habits_.noseDownAngle * 0.3f)) noseDown_ = false;
        k.throttle = !wheelie_;
        k.leanForward = wheelie_;
        k.leanBack = noseDown_;
        bool bothDown = s.front.touching && s.rear.touching;
        k.boost = heeds(Tip::Boost) ? !wheelie_ && !noseDown_ && bothDown && std::abs(off) < 6 * kDeg && speed > 8 && clearAhead(s, slope)
                                    : bothDown && speed > 8;
        // Against the throttle tip: off the throttle whenever the ground ahead rises or falls.
        if (!heeds(Tip::Throttle) && !clearAhead(s, slope, 12)) k.throttle = false;
    } else {
        wheelie_ = noseDown_ = false;
        // With no landing in sight the bike is levelled.
        float error = wrapAngle(pitch - landingSlope(s).value_or(0.0f));
        k.throttle = true;
        k.leanForward = heeds(Tip::Landing) && error > habits_.airBand;
        k.leanBack = heeds(Tip::Landing) && error < -habits_.airBand;
    }
    // One decision holds the key for 0.2 s through the branch below, and the next may come only
    // after kBackAgainAfter.
    if (heeds(Tip::WayBack) && stuck(s) && s.time - lastBack_ > kBackAgainAfter) {
        lastBack_ = s.time;
        k.backToCheckpoint = true;
    } else {
        k.backToCheckpoint = s.time - lastBack_ < 0.2;
    }
    return k;
}

bool HumanRider::clearAhead(const Sight& s, float slope, float ahead) const {
    float z = s.position.x;
    float base = s.groundAt(z).value_or(s.position.y - kStandingHeight);
    // The clamp keeps the tangent from running off near the vertical.
    float rise = std::tan(std::clamp(slope, -1.2f, 1.2f));
    int seen = 0;
    for (float d = 2; d <= ahead; d += 1) {
        const GroundColumn* c = s.column(z + d);
        if (!c || c->seen == GroundColumn::Seen::Off) continue;
        if (c->seen == GroundColumn::Seen::Nothing) return false;
        // The allowance grows with distance, from 0.44 at 2 m to 0.9 at 25 m.
        if (std::abs(c->height - (base + rise * d)) > 0.4f + 0.02f * d) return false;
        ++seen;
    }
    // Columns outside the picture count neither way, so enough must have been seen: 12 for a look
    // of 25 m, 6 for one of 12 m.
    return seen >= std::min(12.0f, ahead / 2);
}

std::optional<float> HumanRider::landingSlope(const Sight& s) const {
    glm::vec2 p = s.position, v = s.velocity;
    const float dt = 1.0f / 60;
    // Flies the bike on under gravity alone for up to 4 seconds, in steps of a sixtieth.
    for (int i = 0; i < 240; ++i) {
        v.y -= s.gravity * dt;
        p += v * dt;
        const GroundColumn* c = s.column(p.x);
        if (!c || c->seen == GroundColumn::Seen::Off) return std::nullopt;
        // Goes on while the wheels are above the ground or over a gap.
        if (c->seen != GroundColumn::Seen::Ground || p.y - kStandingHeight > c->height) continue;
        auto ahead = s.groundAt(p.x + 1), behind = s.groundAt(p.x - 1);
        if (!ahead || !behind) return std::nullopt;
        // The slope is taken over 2 m round the landing point: a rise of 1 m gives about 27
        // degrees.
        return std::atan2(*ahead - *behind, 2.0f);
    }
    return std::nullopt;
}

bool HumanRider::stuck(const Sight& s) const {
    // Without a full kStuckSeconds of history the answer is no, so a ride's start does not count
    // as stuck.
    if (!s.riding || recent_.empty() || recent_.front().time > s.time - kStuckSeconds) return false;
    for (const Sight& r : recent_) {
        if (r.time < s.time - kStuckSeconds) continue;
        if (!r.riding || glm::length(r.position - s.position) > kStuckDistance) return false;
    }
    return true;
}

}  // namespace app
