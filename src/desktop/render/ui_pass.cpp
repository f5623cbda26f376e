/*
 * Turns the scene's object tree into one gathered 2D frame and draws it later. prepare starts the
 * batch, walks the roots through the widget painters and then runs the overlay painters; draw
 * sends the batch out. prepare must come first, and its answers about coverage can be read between
 * the two.
 */
#include "desktop/render/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "desktop/render/widgets/image_painter.h"
#include "desktop/render/widgets/slider_painter.h"
#include "desktop/render/widgets/text_painter.h"
#include "desktop/scene_roots.h"
#include "platform/ui/ui.h"

namespace app {

namespace {
std::unique_ptr<GlTexture> makeDisc(int size) {
    std::vector<unsigned char> px(static_cast<std::size_t>(size) * size * 4);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Alpha fades over the last pixel before the rim: at size 64, a distance of 31.25
            // gives 0.75, stored as 191.
            float a = std::clamp(r - d, 0.0f, 1.0f);
            unsigned char* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<unsigned char>(a * 255);
        }
    return GlTexture::fromPixels(px.data(), size, size);
}
}  // namespace

UiPass::UiPass(const std::filesystem::path& contentRoot) : sprites_(contentRoot), texts_(contentRoot), disc_(makeDisc(64)) {
    // Painters run in this order on each object, so its text lies over its image.
    addWidgetPainter(std::make_unique<ImagePainter>());
    addWidgetPainter(std::make_unique<SliderPainter>());
    addWidgetPainter(std::make_unique<TextPainter>());
}

UiPass::~UiPass() = default;

void UiPass::walk(sb::SceneObject& object, UiFrame& frame) {
    // Returning here skips the children too, while an object without a screen rectangle is still
    // walked through.
    if (!object.liveInScene() || object.isBeingDestroyed()) return;
    if (auto* rect = object.findComponent<sb::ScreenRect>()) {
        auto box = rect->boxIn(frame.canvas.box);
        for (auto& p : widgets_) p->paint(object, box, frame);
    }
    // A painter may not change the hierarchy, but copy anyway: children are few.
    auto children = object.transform().children();
    for (sb::SceneObject* c : children) walk(*c, frame);
}

void UiPass::prepare(sb::World& world, int pixelWidth, int pixelHeight, const UiInteraction* interaction) {
    UiFrame frame{batch_, sprites_, texts_, *disc_, UiCanvas::forWindow(pixelWidth, pixelHeight), interaction};
    batch_.begin(pixelWidth, pixelHeight);
    for (sb::SceneObject* root : drawnRoots(world)) walk(*root, frame);
    for (auto& p : overlays_) p->paint(world, frame);
}

void UiPass::draw() {
    // The batch points at textures until it has drawn, so the texts' frame ends after it.
    batch_.end();
    texts_.endFrame();
}

}  // namespace app
