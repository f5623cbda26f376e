/*
 * Turns an object from one rotation to another over game time. rotateTo() sets the ends, time and
 * easing on the object's tween, adding one if it has none; onStep() then moves the object along
 * until the time is up. complete() sets the final rotation before destroying the component, while
 * kill() destroys it and leaves the object where it is.
 */
#include "platform/tween/rotation_tween.h"

#include <algorithm>

namespace sb {

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet at t = 0.5, where both give 0.5; t = 0.75 gives 1 - 2 * 0.0625 =
            // 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

void RotationTween::apply(Quat q) {
    if (space == TweenSpace::World)
        transform().setRotation(q);
    else
        transform().setLocalRotation(q);
}

void RotationTween::onStep() {
    if (isBeingDestroyed()) return;
    elapsed = std::min(duration, elapsed + static_cast<float>(world().gameDelta()));
    // Tested before the division below: a duration of 0 counts as finished and never divides.
    if (finished()) return complete();
    // glm's slerp takes the short way round between the two orientations.
    apply(glm::slerp(from, to, applyEase(ease, elapsed / duration)));
}

void RotationTween::complete() {
    if (isBeingDestroyed()) return;
    elapsed = duration;
    apply(to);
    world().destroy(*this);
}

void RotationTween::kill() {
    if (!isBeingDestroyed()) world().destroy(*this);
}

void RotationTween::describe(Describe<RotationTween>& d) {
    d.field("from", &RotationTween::from)
        .field("to", &RotationTween::to)
        .field("duration", &RotationTween::duration)
        .field("elapsed", &RotationTween::elapsed)
        .field("space", &RotationTween::space)
        .field("ease", &RotationTween::ease);
    d.op("Complete", &RotationTween::complete).op("Kill", &RotationTween::kill);
}
Ref<RotationTween> rotateTo(SceneObject& object, Vec3 eulerDegrees, float seconds, TweenSpace space, Ease ease) {
    Quat target = quatFromEuler(eulerDegrees);
    RotationTween* tween = object.findComponent<RotationTween>();
    if (seconds <= 0) {
        if (tween) tween->kill();
        if (space == TweenSpace::World)
            object.transform().setRotation(target);
        else
            object.transform().setLocalRotation(target);
        return nullptr;
    }
    if (!tween) tween = &object.addComponent<RotationTween>();
    tween->space = space;
    // Read in the same space that apply() writes, so a turn that replaces a running one goes on
    // from the current rotation without a jump.
    tween->from = space == TweenSpace::World ? object.transform().rotation() : object.transform().localRotation();
    tween->to = target;
    tween->duration = seconds;
    tween->elapsed = 0;
    tween->ease = ease;
    return tween;
}

bool isTweening(const SceneObject& object) { return object.findComponent<RotationTween>() != nullptr; }

void stopTweens(SceneObject& object, bool complete) {
    for (RotationTween* t : object.findComponents<RotationTween>()) complete ? t->complete() : t->kill();
}

}  // namespace sb
