#pragma once
// A small timeline on an object: keyed placements it moves the object through, and events
// that call named operations of the behaviours on the same object at given times. It plays
// in game time while enabled (a disabled one holds its time); enabling it again after it
// has finished starts it over.
//
// Scene files write events as {"time": 2.5, "op": "FirstCam"} (with an optional "arg") and
// keys as {"time": 1, "position": [0, 0, 5], "rotation": [0, 90, 0]} (Euler degrees).

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace sb {

struct AnimationEvent {
    float time = 0;
    std::string operation;
    OpArgument argument;
};

struct AnimationKey {
    float time = 0;
    Vec3 position{0};
    Vec3 rotation{0};  // local Euler angles, degrees
};

template <>
struct FieldCodec<AnimationEvent> {
    static std::string name() { return "animation event"; }
    static void read(AnimationEvent& f, const nlohmann::json& v, FieldReader& r);
    static void copy(AnimationEvent& d, const AnimationEvent& s, const CloneMap&) { d = s; }
    static std::string text(const AnimationEvent& f);
};

template <>
struct FieldCodec<AnimationKey> {
    static std::string name() { return "animation key"; }
    static void read(AnimationKey& f, const nlohmann::json& v, FieldReader& r);
    static void copy(AnimationKey& d, const AnimationKey& s, const CloneMap&) { d = s; }
    static std::string text(const AnimationKey& f);
};

class KeyframeAnimation : public Component {
    SB_COMPONENT(KeyframeAnimation)
public:
    std::vector<AnimationEvent> events;  // in any order; each fires once per play
    std::vector<AnimationKey> keys;      // sorted by time; local placement of the object
    bool animatePosition = true;
    bool animateRotation = true;
    bool loop = false;
    float speed = 1;

    double time() const { return time_; }
    bool isPlaying() const { return isLive() && !finished_; }
    // Ends at the last event or key.
    double length() const;
    void Play();  // from the start
    void Stop();  // back to the start, disabled
    // The rest of the play at once: the events not fired yet, in order, and the last pose; a
    // disabled timeline is enabled and played through. It then stands finished, as one that
    // ran to its end does (a looping one too).
    void RunToEnd();

    void onEnable() override;
    void onStep() override;
    static void describe(Describe<KeyframeAnimation>& d);

private:
    void fire(double from, double to);
    void pose(double t);

    double time_ = 0;
    bool finished_ = false;
    bool begun_ = false;
};

}  // namespace sb
