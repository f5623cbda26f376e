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
    // Before the first frame of a scene that went live since the last call: draws that frame
    // with a single pixel let through (of the 3D view one draw of each kind, and no clearing).
    // Mesa's software renderer turns a shader into machine code when a draw first uses it with
    // a new combination of state (blending, depth, the kind of texture bound), tens of
    // milliseconds each; this way that, the pictures' loading and the texts' layout are done
    // before the frame, which then costs what a later one does. The time to the scene's first
    // picture stays the same. The frame overwrites the pixel.
    void prepareNewScene(sb::World& world, RenderTarget& target);

    ScenePass& scene() { return *scene_; }
    UiPass& ui() { return *ui_; }
    // The camera of the last drawn frame, if there was one.
    const std::optional<CameraView>& lastCamera() const { return lastCamera_; }

private:
    std::unique_ptr<ScenePass> scene_;
    std::unique_ptr<UiPass> ui_;
    std::optional<CameraView> lastCamera_;
    const sb::Scene* preparedScene_ = nullptr;
};

}  // namespace app
