#include "course/spinner.h"

namespace course {

void Spinner::turn(sb::Transform& transform, sb::Vec3 degreesPerSecond, const sb::World& world) {
    const double step = clock_ == Clock::Game ? world.gameDelta() : world.realDeltaTime();
    const sb::Vec3 turn = degreesPerSecond * static_cast<float>(step);
    if (turns_ == Turns::Composed) return transform.rotateLocal(turn);
    addToAngles(transform, turn);
}

void Spinner::addToAngles(sb::Transform& t, sb::Vec3 step) {
    if (step == sb::Vec3(0)) return;  // nothing to add: the rotation stays exactly as it is
    sb::Vec3 angles = t.localRotation() == written_ ? angles_ : t.localAnglesDegrees();
    // Whole turns dropped per axis change nothing but keep the angles precise over long runs.
    angles_ = glm::mod(angles + step, sb::Vec3(360));
    t.setLocalAnglesDegrees(angles_);
    written_ = t.localRotation();
}

}  // namespace course
