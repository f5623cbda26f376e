#pragma once
// The view of a camera: where it is, where it looks (its local +z), its perspective, and the
// projection of world points into window pixels (tests check drawing against it).

#include <glm/glm.hpp>

namespace app {

struct CameraView {
    glm::mat4 view{1}, projection{1};
    glm::vec3 position{0};
    float fieldOfView = 60;  // vertical, degrees
    float nearPlane = 0.1f, farPlane = 2000;
    int pixelWidth = 1280, pixelHeight = 720;
    glm::vec3 background{0.45f, 0.62f, 0.85f};  // the sky's colour overhead

    glm::mat4 viewProjection() const { return projection * view; }
    // Window pixel of a world point, from the bottom-left corner; z > 1 or < -1 when the
    // point is outside the depth range (behind the camera, too far).
    glm::vec3 project(glm::vec3 world) const;
};

}  // namespace app
