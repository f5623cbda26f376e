/*
 * Checks the layout of scene files without opening a window. runLayoutCheck collects the .json
 * files of a folder and passes each to layoutProblems once per window size, sharing one set of
 * text metrics; the number of problems decides the exit code.
 */
#include "app/runs/layout_run.h"

#include <algorithm>
#include <cstdio>

#include "app/screen_rules.h"
#include "platform/core/scene_file.h"

namespace app {

// A file that does not read cleanly yields only its first reading problem, and its layout is not
// checked.
std::vector<std::string> layoutProblems(const std::filesystem::path& sceneFile, WindowSize size, TextMetrics& metrics) {
    std::string scene = sceneFile.stem().string();
    std::string at = scene + " " + std::to_string(size.width) + "x" + std::to_string(size.height) + ": ";
    sb::SceneFileContents contents = sb::readSceneFile(sceneFile);
    if (!contents.problems.empty()) return {at + contents.problems.front().text()};
    // These pointers are borrowed from contents, which must outlive the check.
    std::vector<sb::SceneObject*> roots;
    for (auto& o : contents.objects)
        if (!o->parent()) roots.push_back(o.get());
    std::vector<std::string> out;
    for (std::string& p : checkLayout(roots, UiCanvas::forWindow(size.width, size.height), metrics, layoutRulesFor(scene)))
        out.push_back(at + p);
    return out;
}

int runLayoutCheck(const std::string& sceneDir, const std::filesystem::path& contentDir) {
    TextMetrics metrics(contentDir);
    if (!metrics.ready()) {
        std::printf("no font to measure texts with\n");
        return 2;
    }
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(sceneDir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the output the same from run to run.
    std::sort(files.begin(), files.end());
    std::size_t count = 0;
    for (const auto& f : files)
        for (WindowSize size : kLayoutSizes)
            for (const std::string& p : layoutProblems(f, size, metrics)) {
                std::printf("%s\n", p.c_str());
                // Problems count per size: an unreadable file adds 3, one for each of the three
                // sizes.
                ++count;
            }
    std::printf("%zu scene file%s checked at %zu window sizes, %zu problem%s\n", files.size(), files.size() == 1 ? "" : "s",
                std::size(kLayoutSizes), count, count == 1 ? "" : "s");
    return count == 0 ? 0 : 1;
}

}  // namespace app
