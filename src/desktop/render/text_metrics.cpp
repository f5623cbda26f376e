/*
 * Measures a text twice: line by line as written, then by rendering it wrapped and reading the
 * surface's size.
 */
#include "desktop/render/text_metrics.h"

#include <algorithm>
#include <sstream>

#include <SDL2/SDL_ttf.h>

namespace app {

TextBlock TextMetrics::measure(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
    TextBlock b;
    TTF_Font* f = text.empty() ? nullptr : fonts_.get(std::clamp(pixelSize, 4, 512), bold);
    // Empty text or a missing font gives a block of zeros.
    if (!f) return b;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        int w = 0, h = 0;
        // Blank lines add no width but still count as written.
        if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
        b.unwrappedWidth = std::max(b.unwrappedWidth, w);
        ++b.writtenLines;
    }
    // The drawn block is what the painter's wrapped rendering makes of it.
    SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)))) {
        b.width = s->w;
        b.height = s->h;
        SDL_FreeSurface(s);
    }
    int skip = std::max(TTF_FontLineSkip(f), 1);
    // Rounds to the nearest line: height 50 with a skip of 24 gives (50 + 12) / 24 = 2.
    b.lines = std::max(1, (b.height + skip / 2) / skip);
    return b;
}

}  // namespace app
