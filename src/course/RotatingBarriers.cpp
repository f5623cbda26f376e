/*
 * Scales speed by the frame's game time; a negative speed reverses the spin.
 */
#include "course/RotatingBarriers.h"

void RotatingBarriers::onStep() { transform().rotateLocal({0, speed * static_cast<float>(world().gameDelta()), 0}); }

void RotatingBarriers::describe(sb::Describe<RotatingBarriers>& d) { d.field("speed", &RotatingBarriers::speed); }
