#pragma once
// A checked binary form of a scene file's plan, made at build time so that loading a large
// scene skips reading its JSON text. The JSON stays the source: a cache records the size and
// a hash of the text it was made from, the shape of every component type it names (type,
// field and field-type names) and a hash of its own bytes, and is used only when all of them
// match what is there at load time. Any other cache (stale, damaged, cut short, made by other
// code) is ignored and the JSON is read as usual, so a cache can make a load faster but never
// different: the same objects, the same field reads, the same problems.
//
// Only a file without a single problem at planning is cached; its field values are read when
// it loads, against the content's assets there and then, exactly as from the JSON.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_file.h"
#include "platform/core/scene_file_plan.h"

namespace sb {

// A hash of a text for telling one version of a file from another (not a safeguard against
// anyone forging a cache: it guards against stale and damaged ones).
std::uint64_t contentHash(std::string_view bytes);

// The cache of one scene file's text, or nothing when its plan has problems.
std::optional<std::string> makeSceneCache(std::string_view jsonText, const std::string& file);
// The objects of a cache, built outside any scene as readSceneText builds them, when the
// cache is whole, of this exact text and of the component types as they are now; otherwise
// nothing.
std::optional<SceneFileContents> readSceneCache(std::string_view cache, std::string_view jsonText, const std::string& file,
                                                const AssetCatalogue* assets = nullptr, const ProgressSpan& progress = {});

// Writes the cache of a scene file; false (with the reason) when the file cannot be read,
// has problems, or the cache cannot be written.
bool writeSceneCacheFile(const std::filesystem::path& jsonFile, const std::filesystem::path& cacheFile, std::string& error);

// As readSceneFile, through a cache when a usable one is there.
SceneFileContents readSceneFileWithCache(const std::filesystem::path& file, const std::filesystem::path& cacheFile,
                                         const AssetCatalogue* assets = nullptr, const ProgressSpan& progress = {});

// A scene made from a file, through its cache when a usable one is there.
class CachedSceneFileBlueprint final : public SceneBlueprint {
public:
    CachedSceneFileBlueprint(std::filesystem::path file, std::filesystem::path cacheFile,
                             std::shared_ptr<const AssetCatalogue> assets = nullptr);
    ~CachedSceneFileBlueprint() override;
    // Throws SceneFileError naming the first problem.
    void prepare(ProgressSink& progress) override;
    void build(Scene& scene) override;

private:
    std::filesystem::path file_, cacheFile_;
    std::shared_ptr<const AssetCatalogue> assets_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    bool prepared_ = false;
};

}  // namespace sb
