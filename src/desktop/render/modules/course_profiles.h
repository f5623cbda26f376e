#pragma once
// Ground, tracks and solid pieces of the course from their (z, y) outlines; each mesh is
// built once and rebuilt only when its outline changes.

#include "desktop/render/scene_module.h"

namespace app {

class CourseProfiles : public SceneModule {
public:
    void collect(sb::World& world, SceneFrame& frame) override;
};

}  // namespace app
