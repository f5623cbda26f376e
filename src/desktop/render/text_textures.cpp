#include "desktop/render/text_textures.h"

#include <algorithm>
#include <filesystem>

#include <SDL2/SDL_ttf.h>

#include "platform/core/log.h"

namespace app {

namespace {
std::string firstExisting(std::initializer_list<std::filesystem::path> candidates) {
    std::error_code ec;
    for (auto& c : candidates)
        if (std::filesystem::is_regular_file(c, ec)) return c.string();
    return {};
}
}  // namespace

TextTextures::TextTextures(const std::filesystem::path& contentRoot) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        sb::Log::error(std::string("Text drawing is off: ") + TTF_GetError());
        return;
    }
    auto fonts = contentRoot / "fonts";
    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
    regularPath_ = firstExisting({fonts / "DejaVuSans.ttf", system / "DejaVuSans.ttf"});
    boldPath_ = firstExisting({fonts / "DejaVuSans-Bold.ttf", system / "DejaVuSans-Bold.ttf"});
    if (boldPath_.empty()) boldPath_ = regularPath_;
    ready_ = !regularPath_.empty();
    if (!ready_) sb::Log::error("Text drawing is off: no DejaVu font found (install fonts-dejavu-core)");
}

TextTextures::~TextTextures() {
    cache_.clear();
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextTextures::font(int pixelSize, bool bold) {
    auto key = std::pair{pixelSize, bold};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (!f) sb::Log::error(std::string("Font cannot be opened: ") + TTF_GetError());
    fonts_[key] = f;
    return f;
}

const GlTexture* TextTextures::get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextWrapAlign align) {
    if (!ready_ || text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    Key key{text, pixelSize, bold, std::max(wrapWidth, 0), static_cast<int>(align)};
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.used = true;
        return it->second.texture.get();
    }
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, align == TextWrapAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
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
    return (cache_[key] = Entry{std::move(texture), true}).texture.get();
}

void TextTextures::endFrame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (!it->second.used) it = cache_.erase(it);
        else (it++)->second.used = false;
    }
}

}  // namespace app
