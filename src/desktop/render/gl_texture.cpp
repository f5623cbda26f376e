#include "desktop/render/gl_texture.h"

#include <SDL2/SDL.h>

namespace app {

std::unique_ptr<GlTexture> GlTexture::fromPixels(const unsigned char* rgba, int width, int height, bool smooth) {
    std::unique_ptr<GlTexture> t(new GlTexture);
    t->width_ = width;
    t->height_ = height;
    std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    t->opaque_ = t->plainWhite_ = true;
    for (std::size_t i = 0; i < bytes && t->opaque_; ++i) {
        t->opaque_ = i % 4 != 3 || rgba[i] == 255;
        t->plainWhite_ = t->plainWhite_ && rgba[i] == 255;
    }
    glGenTextures(1, &t->id_);
    glBindTexture(GL_TEXTURE_2D, t->id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

std::unique_ptr<GlTexture> GlTexture::fromSurface(SDL_Surface* surface, bool smooth) {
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
