/*
 * Builds a camera's view and projection matrices and picks which camera the world is drawn from.
 * The matrices are worked out from the transform and fields on every call, and both are
 * left-handed, so they must be used as a pair.
 */
#include "platform/drawables/view_camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace sb {

glm::mat4 ViewCamera::viewMatrix() const {
    const Transform& t = transform();
    Vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 ViewCamera::projectionMatrix(float aspect) const {
    float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    float nearPlane = std::max(nearClip, 1e-4f);
    // Keeps the planes apart, since equal ones would divide by zero: near 0.3 forces far to at
    // least 0.3003.
    float farPlane = std::max(farClip, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearPlane, farPlane);
}

ViewCamera* ViewCamera::drawing(const World& world) {
    ViewCamera* best = nullptr;
    for (SceneObject* o : world.allObjects()) {
        if (!o->liveInScene()) continue;
        for (ViewCamera* c : o->findComponents<ViewCamera>())
            if (c->enabled() && (!best || c->depth > best->depth)) best = c;
    }
    return best;
}

void ViewCamera::describe(Describe<ViewCamera>& d) {
    d.field("fieldOfView", &ViewCamera::fieldOfView)
        .field("nearClip", &ViewCamera::nearClip)
        .field("farClip", &ViewCamera::farClip)
        .field("background", &ViewCamera::background)
        .field("depth", &ViewCamera::depth);
}
}  // namespace sb
