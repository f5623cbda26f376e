/*
 * Each step hands the object's transform and a fixed y rate to its spinner.
 */
#include "course/AutoMove.h"

void AutoMove::onStep() { spinner_.turn(transform(), {0, kTurnRate, 0}, world()); }
