/*
 * Finds a sprite's picture by name, loading it on the first request and remembering the outcome,
 * success or failure.
 */
#include "desktop/render/sprite_textures.h"

#include <SDL2/SDL_image.h>

#include "platform/core/log.h"

namespace app {

SpriteTextures::SpriteTextures(const std::filesystem::path& contentRoot)
    : files_(contentRoot / "pictures", {".png", ".svg", ".jpg", ".jpeg", ".bmp"}) {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = GlTexture::fromPixels(white, 1, 1, false);
}

const GlTexture* SpriteTextures::find(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = loaded_.find(name);
    // A stored null counts as found, so a missing picture is neither searched for nor logged
    // again.
    if (it != loaded_.end()) return it->second.get();
    std::unique_ptr<GlTexture> texture;
    if (auto file = files_.find(name)) {
        SDL_Surface* surface = IMG_Load(file->string().c_str());
        if (surface) {
            texture = GlTexture::fromSurface(surface);
            SDL_FreeSurface(surface);
        } else {
            sb::Log::error("Picture " + file->string() + " cannot be read: " + IMG_GetError());
        }
    } else {
        sb::Log::info("No picture for sprite \"" + name + "\" in content/; drawn as a plain shape");
    }
    // The map owns each texture through a pointer and entries are not erased, so returned
    // addresses survive later insertions.
    return (loaded_[name] = std::move(texture)).get();
}

}  // namespace app
