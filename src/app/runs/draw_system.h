#pragma once
// Drawing as a part of the frame: after the late steps, the renderer draws the world into
// the target and shows it.

#include "desktop/render/renderer.h"

namespace app {

class DrawSystem : public sb::FrameSystem {
public:
    DrawSystem(sb::World& world, Renderer& renderer, RenderTarget& target, const UiInteraction* interaction = nullptr)
        : world_(world), renderer_(renderer), target_(target), interaction_(interaction) {}

    void draw() override {
        if (!enabled) return;
        renderer_.prepareNewScene(world_, target_);
        renderer_.drawFrame(world_, target_, interaction_);
        target_.present();
        ++framesDrawn;
    }

    bool enabled = true;  // offscreen runs draw only the frames they keep
    long framesDrawn = 0;

private:
    sb::World& world_;
    Renderer& renderer_;
    RenderTarget& target_;
    const UiInteraction* interaction_;
};

}  // namespace app
