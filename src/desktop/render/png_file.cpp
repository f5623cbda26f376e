/*
 * Saves a frame's pixels as an opaque PNG, working on a copy so the caller's buffer stays
 * unchanged. Failures come back as text.
 */
#include "desktop/render/png_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace app {

std::string writePng(const std::filesystem::path& file, const std::vector<unsigned char>& rgba, int width, int height) {
    // Keeps the copy below from reading past the end of a short buffer; extra bytes are ignored.
    if (rgba.size() < static_cast<std::size_t>(width) * height * 4) return "not enough pixels";
    // Frames are opaque; whatever alpha blending left in the target is not part of the picture.
    std::vector<unsigned char> opaque(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(width) * height * 4);
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    std::error_code ec;
    // With an error code this doesn't throw; a folder that could not be made surfaces when saving
    // fails.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The surface borrows the pixels of the copy, which must outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(opaque.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return SDL_GetError();
    int rc = IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    if (rc != 0) return std::string("cannot write ") + file.string() + ": " + IMG_GetError();
    return {};
}

}  // namespace app
