/*
 * Takes six planes from a view-projection matrix and tests placed boxes against them. The test
 * errs towards showing: a box near a corner of the view may pass though it is out of sight.
 */
#include "desktop/render/frustum.h"

#include <cmath>

namespace app {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix combine into the clip planes (Gribb and Hartmann).
    glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // Left, right, bottom, top, near, far, for clip depths from -w to w.
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool Frustum::mayShow(const glm::mat4& model, glm::vec3 localMin, glm::vec3 localMax) const {
    glm::vec3 c = (localMin + localMax) * 0.5f, e = (localMax - localMin) * 0.5f;
    glm::vec3 centre = glm::vec3(model * glm::vec4(c, 1));
    // Half-size of the placed box along each world axis.
    glm::mat3 a(model);
    glm::vec3 extent{std::abs(a[0][0]) * e.x + std::abs(a[1][0]) * e.y + std::abs(a[2][0]) * e.z,
                     std::abs(a[0][1]) * e.x + std::abs(a[1][1]) * e.y + std::abs(a[2][1]) * e.z,
                     std::abs(a[0][2]) * e.x + std::abs(a[1][2]) * e.y + std::abs(a[2][2]) * e.z};
    for (const glm::vec4& p : planes_) {
        // How far the box extends towards the plane. With a reach of 2, a centre at -3 is wholly
        // outside and one at -1 still shows. Planes need no normalising, as both sides scale
        // alike.
        float reach = std::abs(p.x) * extent.x + std::abs(p.y) * extent.y + std::abs(p.z) * extent.z;
        if (glm::dot(glm::vec3(p), centre) + p.w < -reach) return false;
    }
    return true;
}

}  // namespace app
