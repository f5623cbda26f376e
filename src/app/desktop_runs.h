#pragma once
// The runs that need the desktop back end (a window, a picture, a QA script with the window's
// screen steering, the layout check with the fonts' metrics) live in a module of their own,
// `stuntbike-desktop.so` beside the executable, loaded only when one of them is asked for: a
// headless ride never maps SDL, OpenGL, the fonts, images and sound and their libraries, which
// would be most of its start. The module uses the engine and the game as the executable holds
// them (the executable exports them), so there is one copy of each.

#include <filesystem>
#include <string>

#include "startup/options.h"

namespace app {

struct DesktopRuns {
    int (*layoutCheck)(const std::string& sceneDir, const std::filesystem::path& contentDir);
    int (*script)(const Options& options);
    int (*screenshot)(const Options& options);
    bool (*displayAvailable)();
    int (*window)(const Options& options);
    int (*replayWindow)(const Options& options);  // --replay FILE in the window
};

// The module's runs, loaded on first call; null with `error` saying why when the module is
// missing or does not load.
const DesktopRuns* desktopRuns(std::string& error);

}  // namespace app

// The module's one entry point.
extern "C" const app::DesktopRuns* stuntbikeDesktopRuns();
