/*
 * Turns scene files into finished objects or a list of problems, and hands the objects to scenes.
 * A text is first planned and then built from that plan; both stages add to one problem list, and
 * objects come out only when it ends up empty. Reading from disk adds a check of the file's name,
 * and loading, checking and the blueprint all go through that same reader, so they agree on what
 * counts as a problem. The blueprint holds the built objects between prepare() and build(), and
 * registering a folder gives the director one blueprint factory per file.
 */
#include "platform/core/scene_file.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/file_bytes.h"
#include "platform/core/scene_object.h"

namespace sb {

SceneFileContents readSceneText(std::string_view text, const std::string& file, const AssetCatalogue* assets,
                                const ProgressSpan& progress) {
    ScenePlan plan = planScene(text, file, progress.part(0, 0.5f));
    SceneFileContents out;
    out.sceneName = plan.sceneName;
    // Bad JSON leaves the plan without objects, so the build is skipped. A plan with other
    // problems is still built, because field values are read only then and their problems belong
    // in the same report.
    if (plan.document && !plan.objects.empty()) {
        auto objects = buildPlannedObjects(plan, assets, progress.part(0.5f, 1));
        // Tested after the build, which may have added problems of its own to the plan.
        if (plan.problems.empty()) out.objects = std::move(objects);
    }
    progress.at(1);
    out.problems = std::move(plan.problems);
    return out;
}

SceneFileContents readSceneFile(const std::filesystem::path& file, const AssetCatalogue* assets, const ProgressSpan& progress) {
    std::string label = file.generic_string();
    std::string text, error;
    if (!readFileBytes(file, text, error)) {
        SceneFileContents out;
        out.problems.push_back({label, "", -1, "", "cannot be read: " + error});
        return out;
    }
    progress.part(0, 0.05f).at(1);
    SceneFileContents out = readSceneText(text, label, assets, progress.part(0.05f, 1));
    std::string stem = file.stem().string();
    // An empty name means the planner has already reported it or never got that far, so it is not
    // reported twice. A file Menu.json holding the scene "MainMenu" is refused here.
    if (!out.sceneName.empty() && out.sceneName != stem) {
        out.problems.push_back({label, "", -1, "scene",
                                fmt::format("the scene is named \"{}\" but its file \"{}\"", out.sceneName, file.filename().string())});
        // Keeps the rule that contents with problems carry no objects.
        out.objects.clear();
    }
    return out;
}

void loadSceneFile(const std::filesystem::path& file, Scene& scene, const AssetCatalogue* assets) {
    SceneFileContents contents = readSceneFile(file, assets);
    if (!contents.problems.empty()) throw SceneFileError(std::move(contents.problems));
    scene.adopt(std::move(contents.objects));
}

std::vector<SceneProblem> checkSceneFile(const std::filesystem::path& file, const AssetCatalogue* assets) {
    return readSceneFile(file, assets).problems;
}

std::vector<SceneProblem> checkSceneFolder(const std::filesystem::path& folder, const AssetCatalogue* assets) {
    std::vector<SceneProblem> problems;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        problems.push_back({folder.generic_string(), "", -1, "", "is not a folder"});
        return problems;
    }
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified, so sorting makes the report the same on every run.
    std::sort(files.begin(), files.end());
    if (files.empty()) problems.push_back({folder.generic_string(), "", -1, "", "has no scene files (*.json)"});
    for (auto& f : files) {
        auto found = checkSceneFile(f, assets);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

// --- blueprint

SceneFileBlueprint::SceneFileBlueprint(std::filesystem::path file, std::shared_ptr<const AssetCatalogue> assets)
    : file_(std::move(file)), assets_(std::move(assets)) {}

SceneFileBlueprint::~SceneFileBlueprint() = default;

void SceneFileBlueprint::prepare(ProgressSink& progress) {
    ProgressSpan span{[&progress](float f) { progress.report(f); }, 0, 1};
    SceneFileContents contents = readSceneFile(file_, assets_.get(), span);
    // Thrown before any member changes, so a failed prepare() leaves the blueprint as it was.
    if (!contents.problems.empty()) throw SceneFileError(std::move(contents.problems));
    objects_ = std::move(contents.objects);
    prepared_ = true;
}

// Works with or without an earlier prepare(): if none has run, the file is read here and may throw
// SceneFileError. The objects are given away, so the flag is reset and another build() reads the
// file again.
void SceneFileBlueprint::build(Scene& scene) {
    if (!prepared_) {
        struct Silent final : ProgressSink {
            void report(float) override {}
        } silent;
        prepare(silent);
    }
    scene.adopt(std::move(objects_));
    objects_.clear();
    prepared_ = false;
}

// --- folders

void registerSceneFolder(SceneDirector& scenes, const std::filesystem::path& folder, const std::vector<std::string>& buildOrder,
                         std::shared_ptr<const AssetCatalogue> assets) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) throw std::runtime_error(fmt::format("cannot list scene files in {}: {}", folder.generic_string(), ec.message()));
    std::sort(files.begin(), files.end());

    // The factory holds its own copy of the path and a share of the catalogue, so it can outlive
    // this call. Making the blueprint reads nothing; the file is opened when that blueprint is
    // prepared.
    auto add = [&](const std::filesystem::path& file) {
        scenes.add(file.stem().string(), SceneFactory([file, assets] { return std::make_unique<SceneFileBlueprint>(file, assets); }));
    };
    // Marks the files already placed by buildOrder. With files A, B and C and the order {C}, the
    // scenes are added as C, A, B.
    std::vector<bool> taken(files.size(), false);
    for (const std::string& name : buildOrder) {
        auto it = std::find_if(files.begin(), files.end(), [&](auto& f) { return f.stem().string() == name; });
        if (it == files.end())
            throw std::runtime_error(fmt::format("no scene file {}.json in {} for the build list", name, folder.generic_string()));
        taken[static_cast<std::size_t>(it - files.begin())] = true;
        add(*it);
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!taken[i]) add(files[i]);
}

}  // namespace sb
