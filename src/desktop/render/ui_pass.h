#pragma once
// The 2D layer over the 3D view: every active object with a screen rectangle, parents before
// children and siblings in order (later ones on top), then the overlays of services.

#include <memory>
#include <vector>

#include "desktop/render/ui_painter.h"

namespace app {

class UiPass {
public:
    UiPass(const std::filesystem::path& contentRoot);
    ~UiPass();

    void addWidgetPainter(std::unique_ptr<WidgetPainter> p) { widgets_.push_back(std::move(p)); }
    void addOverlayPainter(std::unique_ptr<OverlayPainter> p) { overlays_.push_back(std::move(p)); }

    // Gathers the layer's frame; nothing is drawn yet.
    void prepare(sb::World& world, int pixelWidth, int pixelHeight, const UiInteraction* interaction);
    // Whether the prepared frame hides the whole target (the 3D view under it need not be drawn).
    bool coversTarget() const { return batch_.coversTarget(); }
    // Where the prepared frame paints fully opaque (window pixels).
    const std::vector<ScreenArea>& opaqueAreas() const { return batch_.opaqueAreas(); }
    // Draws the prepared frame over the bound target.
    void draw();

    SpriteTextures& sprites() { return sprites_; }

private:
    void walk(sb::SceneObject& object, UiFrame& frame);

    UiBatch batch_;
    SpriteTextures sprites_;
    TextTextures texts_;
    std::unique_ptr<GlTexture> disc_;
    std::vector<std::unique_ptr<WidgetPainter>> widgets_;
    std::vector<std::unique_ptr<OverlayPainter>> overlays_;
};

}  // namespace app
