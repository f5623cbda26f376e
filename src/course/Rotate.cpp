/*
 * Feeds the whole-number speed to the spinner as an x rate.
 */
#include "course/Rotate.h"

void Rotate::onStep() { spinner_.turn(transform(), {static_cast<float>(speed), 0, 0}, world()); }

void Rotate::describe(sb::Describe<Rotate>& d) { d.field("speed", &Rotate::speed); }
