/*
 * Works out which parts of the window opaque panels cover. A box is projected to window pixels and
 * compared with the areas to tell whether its drawing can be skipped, while the largest area
 * becomes a whole-pixel hole that the rest of the window is split around. When bounds are
 * uncertain the answer is "not hidden", which costs only drawing time.
 */
#include "desktop/render/screen_areas.h"

#include <algorithm>
#include <cmath>

namespace app {

std::optional<ScreenArea> screenBounds(const glm::mat4& viewProjection, const glm::mat4& model, glm::vec3 localMin, glm::vec3 localMax,
                                       int pixelWidth, int pixelHeight) {
    glm::mat4 m = viewProjection * model;
    ScreenArea b{1e30f, 1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 takes max x, min y, max z.
        glm::vec4 c = m * glm::vec4(i & 1 ? localMax.x : localMin.x, i & 2 ? localMax.y : localMin.y, i & 4 ? localMax.z : localMin.z, 1);
        if (c.w <= 0 || c.z < -c.w) return std::nullopt;
        float x = (c.x / c.w * 0.5f + 0.5f) * float(pixelWidth), y = (c.y / c.w * 0.5f + 0.5f) * float(pixelHeight);
        b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    }
    return b;
}

bool hiddenBehind(const std::vector<ScreenArea>& areas, const glm::mat4& viewProjection, const glm::mat4& model, glm::vec3 localMin,
                  glm::vec3 localMax, int pixelWidth, int pixelHeight) {
    if (areas.empty()) return false;
    std::optional<ScreenArea> b = screenBounds(viewProjection, model, localMin, localMax, pixelWidth, pixelHeight);
    if (!b) return false;
    // A pixel to spare against rounding.
    return std::any_of(areas.begin(), areas.end(), [&](const ScreenArea& a) {
        return a.x0 <= b->x0 - 1 && b->x1 + 1 <= a.x1 && a.y0 <= b->y0 - 1 && b->y1 + 1 <= a.y1;
    });
}

PixelBox largestHole(const std::vector<ScreenArea>& areas, int pixelWidth, int pixelHeight) {
    PixelBox best{0, 0, 0, 0};
    auto size = [](const PixelBox& b) { return b.empty() ? 0L : long(b.x1 - b.x0) * (b.y1 - b.y0); };
    // An area from x 10.2 to 20.6 gives pixels 10 up to but not including 21, as the centre 20.5
    // is still inside.
    for (const ScreenArea& a : areas) {
        // The pixels whose centres (x + 0.5) lie within the area.
        PixelBox b{std::max(0, int(std::ceil(a.x0 - 0.5f))), std::max(0, int(std::ceil(a.y0 - 0.5f))),
                   std::min(pixelWidth, int(std::floor(a.x1 - 0.5f)) + 1), std::min(pixelHeight, int(std::floor(a.y1 - 0.5f)) + 1)};
        // Strictly larger, so the first of equal areas wins and empty boxes never replace the
        // start value.
        if (size(b) > size(best)) best = b;
    }
    return best;
}

std::vector<PixelBox> bandsAround(const PixelBox& hole, int pixelWidth, int pixelHeight) {
    std::vector<PixelBox> bands;
    // In a 100 x 100 window, a hole of x 20 to 60, y 30 to 80 leaves bands of 100 x 30, 100 x 20,
    // 20 x 50 and 40 x 50. An empty hole at the origin leaves one band, the whole window.
    for (PixelBox b : {PixelBox{0, 0, pixelWidth, hole.y0}, PixelBox{0, hole.y1, pixelWidth, pixelHeight},
                       PixelBox{0, hole.y0, hole.x0, hole.y1}, PixelBox{hole.x1, hole.y0, pixelWidth, hole.y1}})
        if (!b.empty()) bands.push_back(b);
    return bands;
}

}  // namespace app
