/*
 * Passes speed to the spinner as the y rate on each step.
 */
#include "course/RotatingBarriers.h"

void RotatingBarriers::onStep() { spinner_.turn(transform(), {0, speed, 0}, world()); }

void RotatingBarriers::describe(sb::Describe<RotatingBarriers>& d) { d.field("speed", &RotatingBarriers::speed); }
