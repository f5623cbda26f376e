/*
 * Scales speed by the frame's game time: 90 over half a second turns 45 degrees.
 */
#include "course/RotatingXAxis.h"

void RotatingXAxis::onStep() { transform().rotateLocal({speed * static_cast<float>(world().gameDelta()), 0, 0}); }

void RotatingXAxis::describe(sb::Describe<RotatingXAxis>& d) { d.field("speed", &RotatingXAxis::speed); }
