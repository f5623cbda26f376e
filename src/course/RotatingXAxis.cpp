/*
 * Passes speed to the spinner as the x rate each step.
 */
#include "course/RotatingXAxis.h"

void RotatingXAxis::onStep() { spinner_.turn(transform(), {speed, 0, 0}, world()); }

void RotatingXAxis::describe(sb::Describe<RotatingXAxis>& d) { d.field("speed", &RotatingXAxis::speed); }
