#pragma once
// A 2D RGBA texture made from an SDL surface or raw pixels.

#include <memory>

#include <epoxy/gl.h>

struct SDL_Surface;

namespace app {

// Texels x0..x1, y0..y1 (inclusive, row 0 the picture's top).
struct TexelBox {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
};

class GlTexture {
public:
    // Any surface format; converted to RGBA first. Rows are uploaded top first, so texture
    // coordinate v = 0 is the picture's top.
    static std::unique_ptr<GlTexture> fromSurface(SDL_Surface* surface, bool smooth = true);
    static std::unique_ptr<GlTexture> fromPixels(const unsigned char* rgba, int width, int height, bool smooth = true);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;

    void bind(int unit = 0) const;
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint id() const { return id_; }
    // Every pixel fully opaque: drawn at full alpha, it hides what is under it.
    bool opaque() const { return opaque_; }
    // Every pixel opaque white: drawn tinted, it shows the tint alone.
    bool plainWhite() const { return plainWhite_; }
    // A rectangle about the picture's middle whose texels are all opaque (a panel's inside
    // within its rounded rim); empty when the middle is see-through.
    const TexelBox& opaqueMiddle() const { return opaqueMiddle_; }

private:
    GlTexture() = default;
    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
    bool opaque_ = false, plainWhite_ = false;
    TexelBox opaqueMiddle_;
};

}  // namespace app
