/*
 * Renders each text once and hands out the cached texture while it keeps being asked for. get()
 * marks entries as used; endFrame() drops the unmarked ones and clears the marks, so a returned
 * pointer can dangle after an endFrame() that follows a frame without that text.
 */
#include "desktop/render/text_textures.h"

#include <algorithm>

#include <SDL2/SDL_ttf.h>

#include "platform/core/log.h"

namespace app {

TextTextures::TextTextures(const std::filesystem::path& contentRoot) : fonts_(contentRoot) {}

TextTextures::~TextTextures() { cache_.clear(); }

const GlTexture* TextTextures::get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextWrapAlign align) {
    if (!fonts_.ready() || text.empty()) return nullptr;
    // Clamped before the key is built, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 512);
    Key key{text, pixelSize, bold, std::max(wrapWidth, 0), static_cast<int>(align)};
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.used = true;
        return it->second.texture.get();
    }
    TTF_Font* f = fonts_.get(pixelSize, bold);
    if (!f) return nullptr;
    // Alignment is state of the font, not an argument of the render call, so it is set before each
    // rendering.
    TTF_SetFontWrappedAlign(f, align == TextWrapAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextWrapAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color white{255, 255, 255, 255};
    // Wrapped rendering also honours line breaks written in the text.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)));
    std::unique_ptr<GlTexture> texture;
    if (s) {
        texture = GlTexture::fromSurface(s);
        SDL_FreeSurface(s);
    }
    // A failed rendering is cached as null too, so it is not retried every frame.
    return (cache_[key] = Entry{std::move(texture), true}).texture.get();
}

void TextTextures::endFrame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (!it->second.used)
            it = cache_.erase(it);
        else
            (it++)->second.used = false;
    }
}

}  // namespace app
