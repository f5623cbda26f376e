#pragma once
// Turns an object to given Euler angles over a time of game time, by the shortest path to the
// target orientation: a target of (0, -720, 0) from (0, 10, 0) turns back 10 degrees, not two
// whole turns. It stops while the time scale is 0 and while the object is inactive.

#include <array>
#include <utility>

#include "platform/core/engine.h"
#include "platform/tween/quat_field.h"

namespace sb {

enum class TweenSpace { World, Local };
template <>
struct EnumNames<TweenSpace> {
    static constexpr std::array values = {std::pair{TweenSpace::World, "World"}, std::pair{TweenSpace::Local, "Local"}};
};

// How the fraction of time passed maps to the fraction of the turn made.
enum class Ease { Linear, OutQuad, InOutQuad };
template <>
struct EnumNames<Ease> {
    static constexpr std::array values = {std::pair{Ease::Linear, "Linear"}, std::pair{Ease::OutQuad, "OutQuad"},
                                          std::pair{Ease::InOutQuad, "InOutQuad"}};
};
float applyEase(Ease ease, float t);

// The running turn of one object. At most one per object: a new turn replaces the old one
// from wherever the object is by then. It removes itself when done.
class RotationTween : public Component {
    SB_COMPONENT(RotationTween)
public:
    Quat from{1, 0, 0, 0};
    Quat to{1, 0, 0, 0};
    float duration = 0;  // seconds of game time
    float elapsed = 0;
    TweenSpace space = TweenSpace::World;
    Ease ease = Ease::OutQuad;

    // Within a tenth of a millisecond: summed frame steps fall a rounding short of the time.
    bool finished() const { return elapsed >= duration - 1e-4f; }
    // Puts the object at the end of the turn now and ends it.
    void complete();
    // Ends the turn where the object is now.
    void kill();

    void onStep() override;

    static void describe(Describe<RotationTween>& d);

private:
    void apply(Quat q);
};

// Starts turning an object to Euler angles in degrees; a time of 0 or less turns it at once
// and returns no tween.
Ref<RotationTween> rotateTo(SceneObject& object, Vec3 eulerDegrees, float seconds, TweenSpace space = TweenSpace::World,
                            Ease ease = Ease::OutQuad);
bool isTweening(const SceneObject& object);
// Ends the object's turn, leaving it where it is or, with `complete`, at the end of the turn.
void stopTweens(SceneObject& object, bool complete = false);

}  // namespace sb
