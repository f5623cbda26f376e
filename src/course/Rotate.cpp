/*
 * Converts the whole-number speed to float first, so fractions of a degree survive: 30 over 0.02 s
 * turns 0.6 degrees.
 */
#include "course/Rotate.h"

void Rotate::onStep() {
    transform().rotateLocal({static_cast<float>(speed) * static_cast<float>(world().gameDelta()), 0, 0});
}

void Rotate::describe(sb::Describe<Rotate>& d) { d.field("speed", &Rotate::speed); }
