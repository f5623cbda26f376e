/*
 * Takes a snapshot of the world's drawing camera for one frame, with both matrices worked out for
 * the given window size, or gives nothing when there is no camera to draw from.
 */
#include "desktop/render/active_camera.h"

#include "platform/drawables/view_camera.h"

namespace app {

std::optional<CameraView> activeCamera(sb::World& world, int pixelWidth, int pixelHeight) {
    sb::ViewCamera* camera = sb::ViewCamera::drawing(world);
    if (!camera) return std::nullopt;
    CameraView v;
    // A window without height would otherwise make the aspect ratio below divide by zero.
    v.pixelWidth = std::max(pixelWidth, 1);
    v.pixelHeight = std::max(pixelHeight, 1);
    v.position = camera->transform().position();
    v.fieldOfView = camera->fieldOfView;
    v.nearPlane = camera->nearClip;
    v.farPlane = camera->farClip;
    v.view = camera->viewMatrix();
    v.projection = camera->projectionMatrix(float(v.pixelWidth) / float(v.pixelHeight));
    v.background = glm::vec3(camera->background.r, camera->background.g, camera->background.b);
    return v;
}

}  // namespace app
