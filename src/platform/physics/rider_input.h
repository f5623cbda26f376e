#pragma once
// What the player asks of the bike this frame: the world's riding input (keys, touch
// controls, game controller, the autoplay bot or the script driver write it). A world
// provides one (world.provide(std::make_shared<sb::RidingInput>())); every motorbike
// controller under player control reads it before each fixed step.

#include "platform/input/riding_input.h"

namespace sb {

// The physics' name for the same service: one type, so every writer reaches every reader.
using RiderInput = RidingInput;

}  // namespace sb
