/*
 * Spins its own object at m_spin; onStart points m_transform there, replacing any earlier target.
 */
#include "course/SI_Spinner.h"

void SI_Spinner::onStart() { m_transform = &object(); }

void SI_Spinner::onStep() {
    if (sb::SceneObject* target = m_transform.get()) spinner_.turn(target->transform(), m_spin, world());
}

void SI_Spinner::describe(sb::Describe<SI_Spinner>& d) {
    d.field("m_spin", &SI_Spinner::m_spin).field("m_transform", &SI_Spinner::m_transform);
}
