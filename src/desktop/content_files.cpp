/*
 * The constructor scans the folder once and enters each accepted file under two names, with and
 * without its extension. find() only reads that map, so files added later are not seen.
 */
#include "desktop/content_files.h"

#include <algorithm>
#include <system_error>

namespace app {

AssetFiles::AssetFiles(const std::filesystem::path& root, std::vector<std::string> extensions) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A missing folder leaves the index empty, and find() then returns nothing.
    if (!fs::is_directory(root, ec)) return;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Sorted so that coin.png wins over coin.svg the same way every run.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        std::string ext = file.extension().string();
        // Lower-cased for the comparison only: COIN.PNG passes as .png but keeps its spelling in
        // the map.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        auto rank = std::find(extensions.begin(), extensions.end(), ext);
        if (rank == extensions.end()) continue;
        fs::path relative = fs::relative(file, root, ec);
        std::string withoutExtension = (relative.parent_path() / relative.stem()).generic_string();
        // For ui/coin.png these two names are ui/coin.png and ui/coin. emplace keeps an existing
        // entry, which is what lets the sort order decide.
        byName_.emplace(relative.generic_string(), file);
        byName_.emplace(withoutExtension, file);
    }
}

std::optional<std::filesystem::path> AssetFiles::find(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return std::nullopt;
    return it->second;
}

}  // namespace app
