/*
 * Uploads RGBA pixels as a 2D texture and works out how much of the picture is opaque. A surface
 * is first converted and copied into tight rows, then takes the same route as raw pixels. The
 * opacity answers are settled once, at creation, from the pixels in memory. The object owns the GL
 * texture, so the GL context must be current when it is destroyed.
 */
#include "desktop/render/gl_texture.h"

#include <SDL2/SDL.h>

namespace app {

namespace {

// Grows a cross of opaque texels from the centre along its row and column, then shrinks the box it
// spans by one texel a side until all of it is opaque. The result need not be the largest such
// box. Pictures under 8 texels either way give an empty one.
TexelBox findOpaqueMiddle(const unsigned char* rgba, int w, int h) {
    auto solid = [&](int x, int y) { return rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] == 255; };
    int cx = w / 2, cy = h / 2;
    if (w < 8 || h < 8 || !solid(cx, cy)) return {};
    TexelBox b{cx, cy, cx, cy};
    while (b.x0 > 0 && solid(b.x0 - 1, cy)) --b.x0;
    while (b.x1 < w - 1 && solid(b.x1 + 1, cy)) ++b.x1;
    while (b.y0 > 0 && solid(cx, b.y0 - 1)) --b.y0;
    while (b.y1 < h - 1 && solid(cx, b.y1 + 1)) ++b.y1;
    // Rounded corners cut into the box of that cross: shrink it until every texel is opaque.
    auto allSolid = [&] {
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x)
                if (!solid(x, y)) return false;
        return true;
    };
    while (!b.empty() && !allSolid()) b = {b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y1 - 1};
    return b.empty() ? TexelBox{} : b;
}

}  // namespace

std::unique_ptr<GlTexture> GlTexture::fromPixels(const unsigned char* rgba, int width, int height, bool smooth) {
    std::unique_ptr<GlTexture> t(new GlTexture);
    t->width_ = width;
    t->height_ = height;
    std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    t->opaque_ = t->plainWhite_ = true;
    // The loop stops at the first alpha below 255. That same byte also clears plainWhite_, so a
    // see-through picture is not reported as white.
    for (std::size_t i = 0; i < bytes && t->opaque_; ++i) {
        t->opaque_ = i % 4 != 3 || rgba[i] == 255;
        t->plainWhite_ = t->plainWhite_ && rgba[i] == 255;
    }
    t->opaqueMiddle_ = t->opaque_ ? TexelBox{0, 0, width - 1, height - 1} : findOpaqueMiddle(rgba, width, height);
    glGenTextures(1, &t->id_);
    glBindTexture(GL_TEXTURE_2D, t->id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // No mipmaps are uploaded, so the minifying filter must be one that needs none; with GL's
    // default the texture would be incomplete.
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

std::unique_ptr<GlTexture> GlTexture::fromSurface(SDL_Surface* surface, bool smooth) {
    // The caller's surface is not freed here; only the converted copy is.
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    SDL_LockSurface(rgba);
    // Rows may be padded; copy them tight.
    std::unique_ptr<unsigned char[]> tight(new unsigned char[static_cast<std::size_t>(rgba->w) * rgba->h * 4]);
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(tight.get() + static_cast<std::size_t>(y) * rgba->w * 4, static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch,
                   static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    auto t = fromPixels(tight.get(), rgba->w, rgba->h, smooth);
    SDL_FreeSurface(rgba);
    return t;
}

GlTexture::~GlTexture() { glDeleteTextures(1, &id_); }

void GlTexture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace app
