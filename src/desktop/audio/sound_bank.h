#pragma once
// Sounds by clip name, read from content/sounds/ on first use (WAV, OGG, MP3, FLAC). A clip with
// no file is reported once and stays silent.

#include <string>
#include <unordered_map>

#include "desktop/content_files.h"

struct Mix_Chunk;

namespace app {

class SoundBank {
public:
    explicit SoundBank(const std::filesystem::path& contentRoot);
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;

    Mix_Chunk* find(const std::string& clipName);

private:
    AssetFiles files_;
    std::unordered_map<std::string, Mix_Chunk*> loaded_;  // null: missing
};

}  // namespace app
