#pragma once
// The camera's view volume as six planes, to leave out of a frame what it cannot see.

#include <array>

#include <glm/glm.hpp>

namespace app {

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    // Whether any part of a local box, placed by a matrix, may be in view.
    bool mayShow(const glm::mat4& model, glm::vec3 localMin, glm::vec3 localMax) const;

private:
    std::array<glm::vec4, 6> planes_;  // inside where dot(plane, (p, 1)) >= 0
};

}  // namespace app
