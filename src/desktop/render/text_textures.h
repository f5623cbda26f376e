#pragma once
// Texts drawn by SDL_ttf into textures, kept while they are on screen. Fonts are DejaVu Sans
// (content/fonts/ first, else the system's DejaVu), regular and bold, at the pixel size the
// window needs so that text stays sharp at every window size.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "desktop/render/gl_texture.h"

typedef struct _TTF_Font TTF_Font;

namespace app {

enum class TextWrapAlign { Left, Center, Right };

class TextTextures {
public:
    explicit TextTextures(const std::filesystem::path& contentRoot);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;

    bool ready() const { return ready_; }
    // White text (tinted when drawn), wrapped at wrapWidth pixels when that is above zero.
    // Null for empty text or when no font could be opened.
    const GlTexture* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextWrapAlign align);
    // Drops texts not asked for since the previous call: once per drawn frame.
    void endFrame();

private:
    TTF_Font* font(int pixelSize, bool bold);

    using Key = std::tuple<std::string, int, bool, int, int>;
    struct Entry {
        std::unique_ptr<GlTexture> texture;
        bool used = true;
    };
    std::map<Key, Entry> cache_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::string regularPath_, boldPath_;
    bool ready_ = false;
};

}  // namespace app
