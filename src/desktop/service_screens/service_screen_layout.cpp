#include "desktop/service_screens/service_screen_layout.h"

#include <algorithm>

namespace app {

Box bannerBox(const Box& c, sb::BannerPosition position, sb::AdSize size) {
    float w = float(size.width), h = float(size.height);
    float left = c.x, right = c.x + c.width - w, middle = c.x + (c.width - w) / 2;
    float top = c.y + c.height - h, bottom = c.y;
    switch (position) {
        case sb::BannerPosition::TOP:
            return {middle, top, w, h};
        case sb::BannerPosition::TopLeft:
            return {left, top, w, h};
        case sb::BannerPosition::TOPRIGHT:
            return {right, top, w, h};
        case sb::BannerPosition::BOTTOMLEFTRECT:
            return {left, bottom, w, h};
        case sb::BannerPosition::BOTTOM:
            return {middle, bottom, w, h};
    }
    return {middle, bottom, w, h};
}

FullScreenAdLayout FullScreenAdLayout::of(const Box& c) {
    FullScreenAdLayout l;
    l.close = {c.x + c.width - 96, c.y + c.height - 96, 72, 72};
    l.progress = {c.x + 40, c.y + 40, c.width - 80, 14};
    l.title = {c.x, c.y + c.height / 2, c.width, 90};
    l.subtitle = {c.x, c.y + c.height / 2 - 70, c.width, 50};
    // The picture keeps its menu proportions (300 x 220) and leaves room for two lines, the
    // countdown and the bar below it.
    float h = std::min(340.0f, c.height - 330), w = h * 300 / 220;
    l.picture = {c.x + (c.width - w) / 2, c.y + c.height - 56 - h, w, h};
    l.promotionTitle = {c.x, l.picture.y - 66, c.width, 56};
    l.promotionLine = {c.x, l.picture.y - 110, c.width, 40};
    l.countdown = {c.x, c.y + 64, c.width, 44};
    return l;
}

ReviewDialogLayout ReviewDialogLayout::of(const Box& c) {
    // A card right of the middle, hanging from the top below the panels a result screen shows
    // there (the loss panel of a win and loss raised together, the all-levels panel): the win
    // panel in the middle left and those panels stay in view beside it.
    ReviewDialogLayout l;
    float w = 560, h = 280;
    l.panel = {c.x + c.width / 2 + 40, c.y + c.height - 420 - h, w, h};
    l.title = {l.panel.x, l.panel.y + h - 68, w, 56};
    l.prompt = {l.panel.x, l.panel.y + h - 104, w, 36};
    float star = 64, gap = 16, row = 5 * star + 4 * gap;
    for (int i = 0; i < 5; ++i) l.stars[i] = {l.panel.x + (w - row) / 2 + float(i) * (star + gap), l.panel.y + 96, star, star};
    l.notNow = {l.panel.x + 40, l.panel.y + 20, 220, 60};
    l.submit = {l.panel.x + w - 260, l.panel.y + 20, 220, 60};
    return l;
}

}  // namespace app
