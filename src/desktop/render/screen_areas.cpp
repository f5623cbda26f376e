#include "desktop/render/screen_areas.h"

#include <algorithm>

namespace app {

bool hiddenBehind(const std::vector<ScreenArea>& areas, const glm::mat4& viewProjection, const glm::mat4& model, glm::vec3 localMin,
                  glm::vec3 localMax, int pixelWidth, int pixelHeight) {
    if (areas.empty()) return false;
    glm::mat4 m = viewProjection * model;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 8; ++i) {
        glm::vec4 c = m * glm::vec4(i & 1 ? localMax.x : localMin.x, i & 2 ? localMax.y : localMin.y, i & 4 ? localMax.z : localMin.z, 1);
        // A corner behind the near plane: the drawing is clipped there, its bounds unknown here.
        if (c.w <= 0 || c.z < -c.w) return false;
        float x = (c.x / c.w * 0.5f + 0.5f) * float(pixelWidth), y = (c.y / c.w * 0.5f + 0.5f) * float(pixelHeight);
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // A pixel to spare against rounding.
    return std::any_of(areas.begin(), areas.end(),
                       [&](const ScreenArea& a) { return a.x0 <= x0 - 1 && x1 + 1 <= a.x1 && a.y0 <= y0 - 1 && y1 + 1 <= a.y1; });
}

}  // namespace app
