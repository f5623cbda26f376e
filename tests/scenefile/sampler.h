/*
 * Declares a behaviour whose fields range from plain numbers to references, assets and lists, and
 * publishes them by name through describe, so code that knows only the type description can write
 * and read them. On waking, it notes whether its references were already usable. One more value,
 * the level, is kept by the world and shared by the copies in it.
 */
#pragma once
// A behaviour with a field of every kind a scene file can set.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "support/probe.h"

namespace sbtest {

enum class Mood { Calm, Wild, Sleepy };

}  // namespace sbtest

// Pairs each enumerator with its spelling as text, so a new mood needs a pair here. The
// specialisation has to come before the first use of these names for Mood, and it cannot be
// written inside sbtest, hence the namespace closed and opened again around it.
template <>
struct sb::EnumNames<sbtest::Mood> {
    static constexpr std::array values = {std::pair{sbtest::Mood::Calm, "Calm"}, std::pair{sbtest::Mood::Wild, "Wild"},
                                          std::pair{sbtest::Mood::Sleepy, "Sleepy"}};
};

namespace sbtest {

class FieldSampler : public sb::Behaviour {
    SB_COMPONENT(FieldSampler)
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    sb::Vec2 size{0};
    sb::Vec3 offset{0};
    sb::Color tint;
    Mood mood = Mood::Calm;
    sb::ObjectRef target;
    sb::Ref<Probe> probe;
    sb::Sprite icon;
    sb::SoundClip sound;
    std::vector<int> steps;
    std::vector<float> weights;
    std::vector<bool> switches;
    std::vector<std::string> words;
    std::vector<sb::Vec3> points;
    std::vector<sb::Color> palette;
    std::vector<Mood> moods;
    std::vector<sb::ObjectRef> stops;
    std::vector<sb::Ref<Probe>> probes;
    std::vector<sb::Sprite> icons;
    std::vector<sb::SoundClip> sounds;

    // A value of the game, not of one copy: scene files must not set it.
    struct Game {
        int level = 0;
    };
    // Creates the value at 0 on first use. Returning a reference lets callers write it as well as
    // read it.
    static int& level(sb::World& w) {
        if (!w.service<Game>()) w.provide(std::make_shared<Game>());
        return w.service<Game>()->level;
    }

    // What the references read when the scene woke it: filled in before anything runs.
    bool wokeWithReferences = false;
    // The size is tested before stops[1], so a shorter list is never indexed. The first stop is
    // not looked at.
    void onWake() override { wokeWithReferences = target && probe && stops.size() == 2 && stops[1]; }

    // wokeWithReferences is left out of the description because it is a result, not an input.
    static void describe(sb::Describe<FieldSampler>& d) {
        d.field("count", &FieldSampler::count)
            .field("speed", &FieldSampler::speed)
            .field("flag", &FieldSampler::flag)
            .field("label", &FieldSampler::label)
            .field("size", &FieldSampler::size)
            .field("offset", &FieldSampler::offset)
            .field("tint", &FieldSampler::tint)
            .field("mood", &FieldSampler::mood)
            .field("target", &FieldSampler::target)
            .field("probe", &FieldSampler::probe)
            .field("icon", &FieldSampler::icon)
            .field("sound", &FieldSampler::sound)
            .field("steps", &FieldSampler::steps)
            .field("weights", &FieldSampler::weights)
            .field("switches", &FieldSampler::switches)
            .field("words", &FieldSampler::words)
            .field("points", &FieldSampler::points)
            .field("palette", &FieldSampler::palette)
            .field("moods", &FieldSampler::moods)
            .field("stops", &FieldSampler::stops)
            .field("probes", &FieldSampler::probes)
            .field("icons", &FieldSampler::icons)
            .field("sounds", &FieldSampler::sounds);
        // Takes a function instead of a member pointer, since the value lives in the world and not
        // in the component.
        d.staticField("level", &FieldSampler::level);
    }
};

}  // namespace sbtest
