#pragma once
// The pictures or sounds of a content folder by asset name: the path below the folder
// without the extension, so "ui/coin" finds content/pictures/ui/coin.png.

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace app {

class AssetFiles {
public:
    // Indexes every file below root whose extension is one of the given (".png", ".svg").
    AssetFiles(const std::filesystem::path& root, std::vector<std::string> extensions);
    std::optional<std::filesystem::path> find(const std::string& name) const;
    std::size_t size() const { return byName_.size(); }

private:
    std::unordered_map<std::string, std::filesystem::path> byName_;
};

}  // namespace app
