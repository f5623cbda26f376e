#pragma once
// Draws one frame of the world into a target: the 3D view from the active camera, then the
// 2D layer over it. Needs a current OpenGL 3.3 context for its whole life.

#include <filesystem>
#include <memory>

#include "desktop/render/render_target.h"
#include "desktop/render/scene_pass.h"
#include "desktop/render/ui_pass.h"

namespace app {

class Renderer {
public:
    // debugOverlay: the authoring debug drawing and collider outlines over the world.
    explicit Renderer(const std::filesystem::path& contentRoot, bool debugOverlay = false);
    ~Renderer();

    void drawFrame(sb::World& world, RenderTarget& target, const UiInteraction* interaction = nullptr);

    ScenePass& scene() { return *scene_; }
    UiPass& ui() { return *ui_; }
    // The camera of the last drawn frame, if there was one.
    const std::optional<CameraView>& lastCamera() const { return lastCamera_; }

private:
    std::unique_ptr<ScenePass> scene_;
    std::unique_ptr<UiPass> ui_;
    std::optional<CameraView> lastCamera_;
};

}  // namespace app
