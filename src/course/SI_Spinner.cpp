#include "course/SI_Spinner.h"

void SI_Spinner::onStart() { m_transform = &object(); }

void SI_Spinner::onStep() {
    sb::SceneObject* target = m_transform.get();
    if (!target) return;
    sb::Vec3 step = m_spin * static_cast<float>(world().gameDelta());
    if (step == sb::Vec3(0)) return;  // nothing to add: the rotation stays exactly as it is
    sb::Transform& t = target->transform();
    sb::Vec3 angles = t.localRotation() == written_ ? angles_ : t.localAnglesDegrees();
    // Whole turns dropped per axis change nothing but keep the angles precise over long runs.
    angles_ = glm::mod(angles + step, sb::Vec3(360));
    t.setLocalAnglesDegrees(angles_);
    written_ = t.localRotation();
}

void SI_Spinner::describe(sb::Describe<SI_Spinner>& d) {
    d.field("m_spin", &SI_Spinner::m_spin).field("m_transform", &SI_Spinner::m_transform);
}
