#pragma once
// `stuntbike --check-layout [DIR]`: the layout check over every scene file of a folder (the
// game's own scenes by default) at the window sizes players use, one problem a line.

#include <filesystem>
#include <string>
#include <vector>

#include "desktop/render/text_metrics.h"

namespace app {

struct WindowSize {
    int width, height;
};
// 720p, 1080p and two old 4:3 screens: the canvas grows wider, stays, and grows taller; the
// smallest draws its type at half size, where a text's width rounds up the most.
inline constexpr WindowSize kLayoutSizes[] = {{1280, 720}, {1920, 1080}, {800, 600}, {640, 480}};

// The problems of one scene file at one window size, each starting "Scene WxH: ".
std::vector<std::string> layoutProblems(const std::filesystem::path& sceneFile, WindowSize size, TextMetrics& metrics);

// Prints every problem; 0 when there is none.
int runLayoutCheck(const std::string& sceneDir, const std::filesystem::path& contentDir);

}  // namespace app
