/*
 * Scales the turn rate by the frame's game time, so the frame rate does not change the turning
 * speed.
 */
#include "course/AutoMove.h"

void AutoMove::onStep() { transform().rotateLocal({0, kTurnRate * static_cast<float>(world().gameDelta()), 0}); }
