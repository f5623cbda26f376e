#pragma once
// Scenes as JSON files (see docs/scene-files.md). Loading is two-phase: every object and
// component of the file is built outside any scene and every field read and every reference
// resolved, and only a file without a single problem is handed to a scene, which wakes it
// when it goes live. A file with problems is refused whole.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset_catalogue.h"
#include "platform/core/scene.h"
#include "platform/core/scene_file_plan.h"
#include "platform/core/scene_problem.h"

namespace sb {

// The objects of one scene file, built and filled in, belonging to no scene yet.
struct SceneFileContents {
    std::string sceneName;
    std::vector<std::unique_ptr<SceneObject>> objects;  // empty when there are problems
    std::vector<SceneProblem> problems;                 // every one found
};

// The text of a scene file; `file` names it in messages. Touches no world: a worker thread
// may call it.
SceneFileContents readSceneText(std::string_view text, const std::string& file, const AssetCatalogue* assets = nullptr,
                                const ProgressSpan& progress = {});
// A scene file on disk, which must be named after its scene ("MainMenu.json").
SceneFileContents readSceneFile(const std::filesystem::path& file, const AssetCatalogue* assets = nullptr,
                                const ProgressSpan& progress = {});

// Adds a scene file's objects to a scene; they wake with it (at once if it is live already).
// Throws SceneFileError, adding nothing, when the file has any problem.
void loadSceneFile(const std::filesystem::path& file, Scene& scene, const AssetCatalogue* assets = nullptr);

// Every problem of one file, or of every *.json file of a folder (in name order).
std::vector<SceneProblem> checkSceneFile(const std::filesystem::path& file, const AssetCatalogue* assets = nullptr);
std::vector<SceneProblem> checkSceneFolder(const std::filesystem::path& folder, const AssetCatalogue* assets = nullptr);

// A scene made from a file. prepare() reads, checks and builds it (off the main thread in
// the windowed game); build() hands the finished objects to the scene on the main thread.
class SceneFileBlueprint final : public SceneBlueprint {
public:
    explicit SceneFileBlueprint(std::filesystem::path file, std::shared_ptr<const AssetCatalogue> assets = nullptr);
    ~SceneFileBlueprint() override;
    // Throws SceneFileError naming the first problem.
    void prepare(ProgressSink& progress) override;
    void build(Scene& scene) override;

private:
    std::filesystem::path file_;
    std::shared_ptr<const AssetCatalogue> assets_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    bool prepared_ = false;
};

// Registers every *.json file of a folder under its scene name (the file's name): first the
// names of buildOrder at their places (build index 0, 1, ...), then any other file in name
// order. Throws std::runtime_error when a name of buildOrder has no file.
void registerSceneFolder(SceneDirector& scenes, const std::filesystem::path& folder, const std::vector<std::string>& buildOrder,
                         std::shared_ptr<const AssetCatalogue> assets = nullptr);

}  // namespace sb
