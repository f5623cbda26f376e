/*
 * Finds the font files once at construction, then opens each size and weight on first request and
 * keeps it until destruction. When SDL_ttf or the regular font is missing, the object still exists
 * but get() returns null.
 */
#include "desktop/render/fonts.h"

#include <SDL2/SDL_ttf.h>

#include "platform/core/log.h"

namespace app {

namespace {
// The error code overload does not throw, so an unreadable or absent folder just means the next
// candidate is tried.
std::string firstExisting(std::initializer_list<std::filesystem::path> candidates) {
    std::error_code ec;
    for (auto& c : candidates)
        if (std::filesystem::is_regular_file(c, ec)) return c.string();
    return {};
}
}  // namespace

Fonts::Fonts(const std::filesystem::path& contentRoot) {
    // SDL_ttf counts its initialisations: every Fonts starts and stops it once.
    if (TTF_Init() != 0) {
        sb::Log::error(std::string("Text drawing is off: ") + TTF_GetError());
        return;
    }
    initialised_ = true;
    auto fonts = contentRoot / "fonts";
    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
    regularPath_ = firstExisting({fonts / "DejaVuSans.ttf", system / "DejaVuSans.ttf"});
    boldPath_ = firstExisting({fonts / "DejaVuSans-Bold.ttf", system / "DejaVuSans-Bold.ttf"});
    // Without a bold file, bold text is drawn with the regular one.
    if (boldPath_.empty()) boldPath_ = regularPath_;
    ready_ = !regularPath_.empty();
    if (!ready_) sb::Log::error("Text drawing is off: no DejaVu font found (install fonts-dejavu-core)");
}

Fonts::~Fonts() {
    // Fonts have to be closed before TTF_Quit shuts the library down. Failed sizes are stored as
    // null and skipped.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (initialised_) TTF_Quit();
}

TTF_Font* Fonts::get(int pixelSize, bool bold) {
    if (!ready_) return nullptr;
    auto key = std::pair{pixelSize, bold};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (!f) sb::Log::error(std::string("Font cannot be opened: ") + TTF_GetError());
    // A failure is stored too, so that size is not retried and logged on each request.
    fonts_[key] = f;
    return f;
}

}  // namespace app
