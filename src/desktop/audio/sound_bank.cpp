/*
 * Looks a clip up among the loaded chunks first, then in the file index, and remembers the
 * outcome. The bank owns the chunks and frees them when it is destroyed, so callers must neither
 * free them nor use them after that.
 */
#include "desktop/audio/sound_bank.h"

#include <SDL2/SDL_mixer.h>

#include "platform/core/log.h"

namespace app {

SoundBank::SoundBank(const std::filesystem::path& contentRoot) : files_(contentRoot / "sounds", {".wav", ".ogg", ".mp3", ".flac"}) {}

SoundBank::~SoundBank() {
    for (auto& [name, chunk] : loaded_)
        if (chunk) Mix_FreeChunk(chunk);
}

Mix_Chunk* SoundBank::find(const std::string& clipName) {
    if (clipName.empty()) return nullptr;
    if (auto it = loaded_.find(clipName); it != loaded_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (auto file = files_.find(clipName)) {
        chunk = Mix_LoadWAV(file->string().c_str());
        if (!chunk) sb::Log::error("Sound " + file->string() + " cannot be read: " + Mix_GetError());
    } else {
        sb::Log::info("No sound for clip \"" + clipName + "\" in content/sounds/; it stays silent");
    }
    // Null is stored too, so a missing or unreadable clip is searched for and logged once, not at
    // each request.
    return loaded_[clipName] = chunk;
}

}  // namespace app
