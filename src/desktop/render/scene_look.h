#pragma once
// The light of the 3D view: one sun, a sky that fades from the horizon to the zenith, the
// ground's bounce light from below, and haze that fades far things into the horizon.

#include <glm/glm.hpp>

namespace app {

struct SceneLook {
    glm::vec3 towardsSun = glm::normalize(glm::vec3(0.55f, 0.75f, -0.35f));  // behind side-view cameras (at +x), high, from the left
    glm::vec3 sunColor{1.0f, 0.95f, 0.85f};
    glm::vec3 skyZenith{0.24f, 0.47f, 0.85f};
    glm::vec3 skyHorizon{0.78f, 0.87f, 0.95f};
    glm::vec3 groundBounce{0.36f, 0.32f, 0.27f};
    float hazeStart = 120, hazeEnd = 900;  // world units from the camera
};

}  // namespace app
