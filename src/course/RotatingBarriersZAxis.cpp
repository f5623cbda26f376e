/*
 * Passes speed as the z rate to a spinner on the real clock.
 */
#include "course/RotatingBarriersZAxis.h"

void RotatingBarriersZAxis::onStep() { spinner_.turn(transform(), {0, 0, speed}, world()); }

void RotatingBarriersZAxis::describe(sb::Describe<RotatingBarriersZAxis>& d) { d.field("speed", &RotatingBarriersZAxis::speed); }
