#include "desktop/render/renderer.h"

#include "desktop/render/active_camera.h"
#include "desktop/render/overlays/ad_painter.h"
#include "desktop/render/overlays/debug_text_painter.h"
#include "desktop/render/overlays/review_painter.h"
#include "desktop/render/overlays/toast_painter.h"
#include "desktop/render/scene_modules.h"

namespace app {

Renderer::Renderer(const std::filesystem::path& contentRoot, bool debugOverlay)
    : scene_(std::make_unique<ScenePass>()), ui_(std::make_unique<UiPass>(contentRoot)) {
    addSceneModules(*scene_, debugOverlay);
    // A full-screen ad covers everything but the toast, as the phone's own ad screen would;
    // the pointer reaches them in the same order (see service_screen_input).
    ui_->addOverlayPainter(std::make_unique<DebugTextPainter>());
    ui_->addOverlayPainter(std::make_unique<BannerPainter>());
    ui_->addOverlayPainter(std::make_unique<ReviewPainter>());
    ui_->addOverlayPainter(std::make_unique<FullScreenAdPainter>());
    ui_->addOverlayPainter(std::make_unique<ToastPainter>());
}

Renderer::~Renderer() = default;

void Renderer::prepareNewScene(sb::World& world, RenderTarget& target) {
    const sb::Scene* scene = world.scenes().active();
    if (!scene || scene == preparedScene_) return;
    preparedScene_ = scene;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    scene_->preparing = true;
    drawFrame(world, target);
    scene_->preparing = false;
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::drawFrame(sb::World& world, RenderTarget& target, const UiInteraction* interaction) {
    target.bind();
    int w = target.width(), h = target.height();
    lastCamera_ = activeCamera(world, w, h);
    glDepthMask(GL_TRUE);
    ui_->prepare(world, w, h, interaction);
    if (ui_->coversTarget()) {
        // A full-screen opaque panel: the 3D view and the ground under it would not show.
    } else if (lastCamera_) {
        // The camera's background colour is the sky overhead; it pales towards the horizon.
        SceneLook look;
        look.skyZenith = lastCamera_->background;
        look.skyHorizon = glm::mix(lastCamera_->background, glm::vec3(0.95f, 0.95f, 0.97f), 0.6f);
        scene_->draw(world, *lastCamera_, ui_->sprites(), look, ui_->opaqueAreas());
    } else {
        // Menus without a 3D view sit on a plain dark ground.
        glClearColor(0.08f, 0.09f, 0.12f, 1);
        // A clear with the scissor on (preparing) would take a drawn way of its own.
        if (!scene_->preparing) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ui_->draw();
}

}  // namespace app
