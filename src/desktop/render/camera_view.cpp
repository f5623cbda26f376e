/*
 * Maps world points to window pixels through the camera's combined matrix.
 */
#include "desktop/render/camera_view.h"

namespace app {

glm::vec3 CameraView::project(glm::vec3 world) const {
    glm::vec4 clip = viewProjection() * glm::vec4(world, 1);
    // At or behind the camera the division fails or mirrors the point, so a depth of 2 marks it as
    // outside.
    if (clip.w <= 0) return {0, 0, 2};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * float(pixelWidth), (ndc.y * 0.5f + 0.5f) * float(pixelHeight), ndc.z};
}

}  // namespace app
