/*
 * Runs the scene checker over one folder, prints its problems and a closing summary, and turns the
 * result into an exit code. The asset catalogue is optional: without one the checker gets a null
 * pointer and the summary says so.
 */
#include "qa/check_scenes.h"

#include <cstdio>
#include <filesystem>

#include "platform/core/scene_file.h"

namespace app {

int runSceneCheck(const std::string& sceneDir) {
    std::filesystem::path dir(sceneDir);
    // Assets are checked against the content folder the scenes sit in, once it has any.
    std::filesystem::path content = std::filesystem::absolute(dir).lexically_normal().parent_path();
    if (content.filename().empty()) content = content.parent_path();
    auto assets = sb::AssetCatalogue::ofContent(content);

    std::vector<sb::SceneProblem> problems = sb::checkSceneFolder(dir, assets ? &*assets : nullptr);
    for (const sb::SceneProblem& p : problems) std::printf("%s\n", p.text().c_str());

    std::size_t files = 0;
    std::error_code ec;
    // Counted for the summary only, each comparison adding 0 or 1. A folder that cannot be opened
    // counts 0 files instead of throwing here.
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) files += entry.path().extension() == ".json";
    std::printf("%zu scene file%s checked, %zu problem%s%s\n", files, files == 1 ? "" : "s", problems.size(),
                problems.size() == 1 ? "" : "s", assets ? "" : " (asset names not checked: no pictures/ or sounds/ beside the scenes)");
    return problems.empty() ? 0 : 1;
}

}  // namespace app
