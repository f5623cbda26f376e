#pragma once
// The game without a window. With --autoplay the riding bot rides the level (or scene) once
// and one line tells how it went (exit 0 only when it finished); otherwise the game runs for
// --seconds and prints its log.

#include <string>

#include "startup/options.h"

namespace app {

int runHeadless(const Options& options);

// Whether the content holds the game's scenes (else a plain headless run plays the engine demo).
bool gameScenesExist(const Options& options);

// "level 3" for --level 3, else the scene's name.
std::string rideName(const Options& options, const std::string& sceneName);

}  // namespace app
