/*
 * Uses realDeltaTime where RotatingBarriers uses gameDelta, so the world's time scale has no
 * effect here.
 */
#include "course/RotatingBarriersZAxis.h"

void RotatingBarriersZAxis::onStep() {
    transform().rotateLocal({0, 0, speed * static_cast<float>(world().realDeltaTime())});
}

void RotatingBarriersZAxis::describe(sb::Describe<RotatingBarriersZAxis>& d) {
    d.field("speed", &RotatingBarriersZAxis::speed);
}
