#pragma once
// Pictures by sprite name, loaded from content/pictures/ on first use (PNG, JPEG or SVG through
// SDL_image). A missing picture is reported once and then drawn as its widget's colour.

#include <memory>
#include <string>
#include <unordered_map>

#include "desktop/content_files.h"
#include "desktop/render/gl_texture.h"

namespace app {

class SpriteTextures {
public:
    explicit SpriteTextures(const std::filesystem::path& contentRoot);
    // Null when the sprite has no picture.
    const GlTexture* find(const std::string& name);
    // A 1 x 1 white picture for plain coloured shapes.
    const GlTexture& white() const { return *white_; }

private:
    AssetFiles files_;
    std::unordered_map<std::string, std::unique_ptr<GlTexture>> loaded_;  // null: missing
    std::unique_ptr<GlTexture> white_;
};

}  // namespace app
