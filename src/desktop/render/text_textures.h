#pragma once
// Texts drawn by SDL_ttf into textures, kept while they are on screen, at the pixel size the
// window needs so that text stays sharp at every window size.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "desktop/render/fonts.h"
#include "desktop/render/gl_texture.h"

namespace app {

enum class TextWrapAlign { Left, Center, Right };

class TextTextures {
public:
    explicit TextTextures(const std::filesystem::path& contentRoot);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;

    bool ready() const { return fonts_.ready(); }
    // White text (tinted when drawn), wrapped at wrapWidth pixels when that is above zero.
    // Null for empty text or when no font could be opened.
    const GlTexture* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextWrapAlign align);
    // Drops texts not asked for since the previous call: once per drawn frame.
    void endFrame();

private:
    using Key = std::tuple<std::string, int, bool, int, int>;
    struct Entry {
        std::unique_ptr<GlTexture> texture;
        bool used = true;
    };
    Fonts fonts_;
    std::map<Key, Entry> cache_;
};

}  // namespace app
