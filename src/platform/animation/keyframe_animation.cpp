/*
 * Reads timelines from JSON and plays them in game time. Each onStep() advances time_, lets fire()
 * call the operations that fell due, then has pose() place the object between its keys. Operations
 * can stop, restart or destroy the timeline, or edit its events, so the code checks its state
 * again after firing. `begun_` marks whether the current pass has fired yet, and `finished_` holds
 * the timeline at its end until it is started over.
 */
#include "platform/animation/keyframe_animation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sb {

void FieldCodec<AnimationEvent>::read(AnimationEvent& f, const nlohmann::json& v, FieldReader&) {
    // Each contains() comes before the matching [] because indexing a const JSON object with a
    // missing key is undefined.
    if (!v.is_object() || !v.contains("time") || !v["time"].is_number() || !v.contains("op") || !v["op"].is_string())
        detail::wrongType("an event {\"time\": seconds, \"op\": \"Name\"}", v);
    f.time = detail::finiteFloat(v["time"], "an event's time in seconds");
    f.operation = v["op"].get<std::string>();
    // Reset first, so an event without "arg" does not keep the argument of the value being
    // overwritten.
    f.argument = {};
    if (v.contains("arg")) {
        const auto& a = v["arg"];
        // The order of tests matters: is_number() is also true for integers, so they are picked
        // out first. 3 becomes an int argument and 3.0 a float.
        if (a.is_boolean())
            f.argument = a.get<bool>();
        else if (a.is_number_integer())
            f.argument = detail::int32(a, "an int argument");
        else if (a.is_number())
            f.argument = detail::finiteFloat(a, "a float argument");
        else if (a.is_string())
            f.argument = a.get<std::string>();
        else
            detail::wrongType("an int, float, bool or text argument", a);
    }
}

// The argument is left out, so events differing only in it give the same text.
std::string FieldCodec<AnimationEvent>::text(const AnimationEvent& f) { return detail::formatFloat(f.time) + " " + f.operation; }

void FieldCodec<AnimationKey>::read(AnimationKey& f, const nlohmann::json& v, FieldReader& r) {
    if (!v.is_object() || !v.contains("time") || !v["time"].is_number())
        detail::wrongType("a key {\"time\": seconds, \"position\": [x, y, z], \"rotation\": [x, y, z]}", v);
    f.time = detail::finiteFloat(v["time"], "a key's time in seconds");
    // A missing part keeps what `f` already holds, zero for a fresh key. pose() still applies it,
    // so a timeline with rotations alone should turn animatePosition off.
    if (v.contains("position")) FieldCodec<Vec3>::read(f.position, v["position"], r);
    if (v.contains("rotation")) FieldCodec<Vec3>::read(f.rotation, v["rotation"], r);
}

std::string FieldCodec<AnimationKey>::text(const AnimationKey& f) {
    return detail::formatFloat(f.time) + " (" + FieldCodec<Vec3>::text(f.position) + ") (" + FieldCodec<Vec3>::text(f.rotation) + ")";
}

double KeyframeAnimation::length() const {
    // Starting from 0 gives an empty timeline length 0. With the last event at 2.5 and the last
    // key at 1 the length is 2.5.
    double end = 0;
    for (auto& e : events) end = std::max(end, static_cast<double>(e.time));
    for (auto& k : keys) end = std::max(end, static_cast<double>(k.time));
    return end;
}

// Resets the state itself rather than relying on onEnable(), so that it also restarts a timeline
// that is enabled and in mid-play.
void KeyframeAnimation::Play() {
    time_ = 0;
    finished_ = false;
    begun_ = false;
    setEnabled(true);
}

// Rewinds the time without calling pose(), so it does not move the object back to its first key.
void KeyframeAnimation::Stop() {
    time_ = 0;
    finished_ = false;
    begun_ = false;
    setEnabled(false);
}

void KeyframeAnimation::RunToEnd() {
    if (!enabled()) setEnabled(true);  // a finished one starts over, as a new play
    if (finished_) return;
    double len = length();
    fire(time_, len);
    // An operation may have destroyed this component, so its members must not be touched after
    // that.
    if (!isAlive()) return;
    time_ = len;
    finished_ = true;
    pose(len);
}

void KeyframeAnimation::onEnable() {
    // Only a finished timeline is rewound; one disabled in mid-play goes on from the time it held.
    if (finished_) {
        time_ = 0;
        finished_ = false;
        begun_ = false;
    }
}

void KeyframeAnimation::fire(double from, double to) {
    // In time order; an event exactly at the start fires on the first step of a play.
    std::vector<std::size_t> order(events.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices so that `events` keeps its order; being stable, it fires events with equal
    // times in list order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return events[a].time < events[b].time; });
    bool fromStart = !begun_;
    begun_ = true;
    for (std::size_t i : order) {
        if (i >= events.size()) break;  // an operation may edit the list
        // Copied because the operation may change `events` and invalidate a reference into it.
        AnimationEvent e = events[i];
        // The range leaves out `from` and includes `to`, so with steps 0 to 0.5 and 0.5 to 1 an
        // event at 0.5 fires once, in the first. The first firing of a pass includes its start as
        // well.
        bool due = (e.time > from || (fromStart && e.time >= from)) && e.time <= to;
        if (!due) continue;
        bool found = false;
        SceneObject& o = object();
        std::size_t n = o.components().size();
        // Components added by an operation are not called for this event, since n was taken
        // beforehand; the second bound covers a list that shrank. Every component that has the
        // operation is called, not just the first.
        for (std::size_t c = 0; c < n && c < o.components().size(); ++c) {
            Component& comp = *o.components()[c];
            if (comp.isBeingDestroyed()) continue;
            if (const OperationInfo* op = comp.type().operation(e.operation)) {
                op->call(comp, e.argument);
                found = true;
            }
        }
        if (!found)
            Log::error(fmt::format("KeyframeAnimation on \"{}\": no behaviour here has the operation \"{}\"", o.name(), e.operation));
        if (!isAlive()) return;
    }
}

void KeyframeAnimation::pose(double t) {
    if (keys.empty() || (!animatePosition && !animateRotation)) return;
    const AnimationKey* a = &keys.front();
    const AnimationKey* b = a;
    // Relies on keys sorted by time. For keys at 1 and 3, t = 1.5 gives k = 0.25. Before the first
    // key or after the last, both pointers meet on one key, the span is 0 and that key's placement
    // is used unblended.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].time <= t) a = b = &keys[i];
        if (keys[i].time > t) {
            b = &keys[i];
            break;
        }
    }
    float span = b->time - a->time;
    float k = span > 0 ? static_cast<float>((t - a->time) / span) : 0.0f;
    k = std::clamp(k, 0.0f, 1.0f);
    if (animatePosition) transform().setLocalPosition(glm::mix(a->position, b->position, k));
    // Slerp takes the shorter way round: from 0 to 270 degrees about one axis, the halfway point
    // is -45, not 135.
    if (animateRotation) transform().setLocalRotation(glm::slerp(quatFromEuler(a->rotation), quatFromEuler(b->rotation), k));
}

void KeyframeAnimation::onStep() {
    if (finished_) return;
    double dt = world().gameDelta() * speed;
    double len = length();
    double from = time_;
    time_ += dt;
    if (time_ >= len) {
        fire(from, len);
        // A Stop() by one of the last events has already rewound and disabled the timeline; going
        // on would overwrite that with the finished state.
        if (!isAlive() || !isLive()) return;
        if (loop && len > 0) {
            // With length 2, a step from 1.9 to 2.2 fires up to 2, wraps to 0.2 and fires from 0
            // to 0.2. Clearing begun_ lets events at 0 fire again in the new pass. The len > 0
            // test keeps fmod from yielding NaN.
            time_ = std::fmod(time_, len);
            begun_ = false;
            fire(0, time_);
        } else {
            time_ = len;
            finished_ = true;
        }
    } else {
        fire(from, time_);
    }
    // Reads time_ after the events, so a Play() called by one in mid-play has the object posed at
    // 0.
    if (isAlive()) pose(time_);
}

void KeyframeAnimation::describe(Describe<KeyframeAnimation>& d) {
    d.field("events", &KeyframeAnimation::events)
        .field("keys", &KeyframeAnimation::keys)
        .field("animatePosition", &KeyframeAnimation::animatePosition)
        .field("animateRotation", &KeyframeAnimation::animateRotation)
        .field("loop", &KeyframeAnimation::loop)
        .field("speed", &KeyframeAnimation::speed);
    // As operations these can be named by events, and fire() looks through all components of the
    // object, so an event can also control its own timeline.
    d.op("Play", &KeyframeAnimation::Play);
    d.op("Stop", &KeyframeAnimation::Stop);
    d.op("RunToEnd", &KeyframeAnimation::RunToEnd);
}
}  // namespace sb
