#pragma once
// What the player's current bindings call the controls of the actions the game names on screen,
// as the window's input keeps it ("R / Y": the key, then the pad's button). The game writes its
// hints with these names, never its own guess at them. A run without the window's input (a
// headless ride) has none, and its hints go without names.

#include <string>

namespace sb {

struct ControlNames {
    std::string backToCheckpoint;  // the way back to the last checkpoint
};

}  // namespace sb
