#pragma once
// Box2D times every piece of its step for its profile (b2World::GetProfile), one clock read at
// each piece's start and end, for every island of bodies: on a level's ride those reads cost
// about a sixth of the whole process. The game reads that profile only for benchmarks
// (PhysicsSimulation::keepStepTimes), so Box2D's clock here reads the time only while some
// simulation keeps its step times, and reads nothing otherwise (every profile figure is then
// 0). Box2D's steps and their results are the same either way.
//
// This file defines Box2D's clock itself (b2Timer): the executable's definitions come before
// those of libbox2d in the dynamic linker's lookup, and libbox2d calls its clock through that
// lookup. Where it does not (a Box2D built otherwise), Box2D keeps its own clock and only the
// saving is lost.

namespace sb::physics {

// Counted: the clock reads while at least one keeper is on.
void keepBox2dStepClock(bool on);

}  // namespace sb::physics
