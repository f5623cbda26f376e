#pragma once
// The pictures and sounds of the content folder, by name, so scene files can be checked
// against what exists. Names are paths below content/pictures/ or content/sounds/ without
// the extension: content/pictures/ui/coin.png is the sprite "ui/coin".

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/type_info.h"

namespace sb {

class AssetCatalogue {
public:
    // Lists a content folder; none when it has neither pictures/ nor sounds/.
    static std::optional<AssetCatalogue> ofContent(const std::filesystem::path& contentDir);

    void addSprite(std::string name) { sprites_.insert(std::move(name)); }
    void addClip(std::string name, float lengthSeconds = 0) { clips_[std::move(name)] = lengthSeconds; }

    bool has(AssetKind kind, std::string_view name) const;
    // Seconds, from the sound file's header where it tells (WAV); 0 otherwise.
    float clipLength(std::string_view name) const;
    std::size_t size() const { return sprites_.size() + clips_.size(); }

private:
    std::set<std::string, std::less<>> sprites_;
    std::map<std::string, float, std::less<>> clips_;
};

// Length of a PCM WAV file in seconds, or 0 when the header does not say.
float wavLengthSeconds(const std::filesystem::path& file);

}  // namespace sb
