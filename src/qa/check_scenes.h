#pragma once
// `stuntbike --check-scenes [DIR]`: every problem of every scene file, one a line.

#include <string>

namespace app {

// Prints each problem of the *.json files in sceneDir; 0 when there is none, else 1.
int runSceneCheck(const std::string& sceneDir);

}  // namespace app
