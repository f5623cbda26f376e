#pragma once
// The controls that put the rider back at the last checkpoint, as the window's input reads
// them (one key and one pad button, not rebindable), and what the game's hints call them.

#include <string>

#include "platform/core/world.h"

namespace app {

int backToCheckpointKey();        // the keyboard's scancode
int backToCheckpointPadButton();  // the game controller's button
// "R / Y": the key's name as the controls screen shows names, then the pad button's label.
std::string backToCheckpointNames();
// Gives the world the names (sb::ControlNames) for the game's hints, for a run with the window's
// input or one that plays as if it had it (a script, a picture).
void provideControlNames(sb::World& world);

}  // namespace app
