#pragma once
// The camera the 3D view is drawn from: the first enabled camera on an active object of the
// running scene (then of those kept across loads).

#include <optional>

#include "desktop/render/camera_view.h"
#include "platform/core/world.h"

namespace app {

std::optional<CameraView> activeCamera(sb::World& world, int pixelWidth, int pixelHeight);

}  // namespace app
