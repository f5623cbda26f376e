#pragma once
// Rectangles of the window (pixels, origin bottom-left) that the 2D layer paints fully opaque:
// nothing of the 3D view inside one shows, so what lies wholly inside is not drawn, and the
// view's big drawings go around the largest of them (ScenePass).

#include <algorithm>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace app {

struct ScreenArea {
    float x0, y0, x1, y1;
    // Whether the two overlap or lie within a pixel of each other.
    bool nearlyTouches(const ScreenArea& o) const { return x0 - 1 < o.x1 && o.x0 - 1 < x1 && y0 - 1 < o.y1 && o.y0 - 1 < y1; }
    // The pixels the two share (square pixels; 0 for areas apart).
    float overlap(const ScreenArea& o) const {
        float w = std::min(x1, o.x1) - std::max(x0, o.x0), h = std::min(y1, o.y1) - std::max(y0, o.y0);
        return w > 0 && h > 0 ? w * h : 0;
    }
};

// The window rectangle that a local box, placed by `model`, covers; none where a corner lies
// behind the camera's near plane (the drawing is clipped there, its bounds unknown here).
std::optional<ScreenArea> screenBounds(const glm::mat4& viewProjection, const glm::mat4& model, glm::vec3 localMin, glm::vec3 localMax,
                                       int pixelWidth, int pixelHeight);

// Whether a local box, placed by `model`, lands on the window wholly inside one of the areas
// (and wholly in front of the camera).
bool hiddenBehind(const std::vector<ScreenArea>& areas, const glm::mat4& viewProjection, const glm::mat4& model, glm::vec3 localMin,
                  glm::vec3 localMax, int pixelWidth, int pixelHeight);

// A rectangle of whole pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
    int x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    ScreenArea area() const { return {float(x0), float(y0), float(x1), float(y1)}; }
};

// The largest of the areas, as the whole pixels whose centres lie inside it, within the window;
// an empty box when there are none.
PixelBox largestHole(const std::vector<ScreenArea>& areas, int pixelWidth, int pixelHeight);

// Up to four boxes that cover the window but the hole, every pixel in exactly one: the bands
// below and above it the window's width, and those beside it its height.
std::vector<PixelBox> bandsAround(const PixelBox& hole, int pixelWidth, int pixelHeight);

}  // namespace app
