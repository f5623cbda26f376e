#pragma once
// Rectangles of the window (pixels, origin bottom-left) that the 2D layer paints fully opaque:
// nothing of the 3D view inside one shows, so what lies wholly inside is not drawn.

#include <vector>

#include <glm/glm.hpp>

namespace app {

struct ScreenArea {
    float x0, y0, x1, y1;
};

// Whether a local box, placed by `model`, lands on the window wholly inside one of the areas
// (and wholly in front of the camera).
bool hiddenBehind(const std::vector<ScreenArea>& areas, const glm::mat4& viewProjection, const glm::mat4& model, glm::vec3 localMin,
                  glm::vec3 localMax, int pixelWidth, int pixelHeight);

}  // namespace app
