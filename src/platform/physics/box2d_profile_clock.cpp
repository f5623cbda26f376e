// Box2D times every piece of its step for its profile (b2World::GetProfile), a clock read at
// each piece's start and end for every island of bodies: on a level's ride those reads were
// about a sixth of the whole process. Nothing here reads that profile (the benchmarks time
// Box2D's step from outside, PhysicsSimulation::timeSteps), so Box2D's profile clock
// (b2Timer) is defined here to read nothing: every profile figure is 0, and Box2D's steps and
// their results are the same as with its own clock.
//
// The executable's definitions come before libbox2d's in the dynamic linker's lookup, and
// libbox2d calls its clock through that lookup. A Box2D built otherwise keeps its own clock
// and only the saving is lost.
#include "platform/physics/box2d_profile_clock.h"

#include <box2d/b2_timer.h>

namespace sb::physics {
const bool box2dProfileClockLinked = true;
}

b2Timer::b2Timer() { Reset(); }

void b2Timer::Reset() {
    m_start_sec = 0;
    m_start_usec = 0;
}

float b2Timer::GetMilliseconds() const { return 0.0f; }
