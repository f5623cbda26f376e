#pragma once
// Box2D's profile clock is the physics' own, one that reads nothing (box2d_profile_clock.cpp).
// It takes the place of libbox2d's only in a program that links it, so the simulation names
// this anchor: every program that steps Box2D through it links the clock too.

namespace sb::physics {

extern const bool box2dProfileClockLinked;

}  // namespace sb::physics
