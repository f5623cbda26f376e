#pragma once
// The command line of the stuntbike executable.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::string dataDir;  // empty: the user's data folder
    std::uint64_t seed = 1;
    double seconds = 6;   // how long a headless run lasts
    bool checkScenes = false;
    std::string sceneDir = "content/scenes";
    std::string script;      // a QA script to play headless
    std::string contentDir;  // empty: the game's own content/
    std::string scenesDir;   // more scene files (test fixtures), loadable by name
};

// Parses argv; returns an exit code when the program should stop (help, bad usage).
std::optional<int> parseOptions(int argc, char** argv, Options& out);

}  // namespace app
