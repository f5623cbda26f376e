#pragma once
// A viewpoint the window draws the world from: it looks along its object's local +z with local
// +y up, through a perspective of `fieldOfView` degrees (vertical) between two clip planes.

#include <glm/mat4x4.hpp>

#include "platform/core/engine.h"

namespace sb {

class ViewCamera : public Component {
    SB_COMPONENT(ViewCamera)
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Color background{0.45f, 0.62f, 0.85f, 1};
    int depth = 0;  // among several live cameras the deepest one is drawn

    // World to camera: camera space has +z ahead, +y up and +x to the right.
    glm::mat4 viewMatrix() const;
    // Camera to clip space for a viewport of this width-to-height ratio.
    glm::mat4 projectionMatrix(float aspect) const;

    // The live, enabled camera of the greatest depth (the first of equals), or null: valid
    // until it is destroyed at the end of a frame; ask again each frame.
    static ViewCamera* drawing(const World& world);

    static void describe(Describe<ViewCamera>& d);
};

}  // namespace sb
