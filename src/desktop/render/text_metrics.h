#pragma once
// How big a text comes out when drawn: the block the text painter would draw for a text at a
// pixel size, wrapped to a width as the painter wraps it, and how wide its longest line would be
// unwrapped. The layout check reads texts through it.

#include <filesystem>
#include <string>

#include "desktop/render/fonts.h"

namespace app {

struct TextBlock {
    int width = 0, height = 0;  // the drawn block, pixels
    int lines = 0;              // lines after wrapping
    int unwrappedWidth = 0;     // the widest line as written (explicit line breaks kept)
    int writtenLines = 0;       // lines as written
};

class TextMetrics {
public:
    explicit TextMetrics(const std::filesystem::path& contentRoot) : fonts_(contentRoot) {}
    bool ready() const { return fonts_.ready(); }
    // wrapWidth 0: no wrapping beyond the text's own line breaks.
    TextBlock measure(const std::string& text, int pixelSize, bool bold, int wrapWidth);

private:
    Fonts fonts_;
};

}  // namespace app
