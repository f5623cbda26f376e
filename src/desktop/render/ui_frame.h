#pragma once
// Everything a widget painter needs for one drawn frame of the 2D layer.

#include "desktop/render/sprite_textures.h"
#include "desktop/render/text_textures.h"
#include "desktop/render/ui_batch.h"
#include "desktop/ui_canvas.h"
#include "desktop/ui_interaction.h"

namespace app {

struct UiFrame {
    UiBatch& batch;
    SpriteTextures& sprites;
    TextTextures& texts;
    const GlTexture& disc;  // a round spot with a soft rim: slider handles, stars, dots
    UiCanvas canvas;
    const UiInteraction* interaction = nullptr;

    PixelRect pixels(const sb::ScreenRect::Box& referenceBox) const {
        auto b = canvas.toPixels(referenceBox);
        return {b.x, b.y, b.width, b.height};
    }
    // A filled rectangle in reference pixels.
    void fill(const sb::ScreenRect::Box& referenceBox, glm::vec4 color) const {
        batch.quad(sprites.white(), pixels(referenceBox), {}, color);
    }
    // A line of text centred (or aligned) in a box of reference pixels.
    void text(const std::string& s, const sb::ScreenRect::Box& referenceBox, float fontSize, glm::vec4 color, bool bold = false,
              TextWrapAlign align = TextWrapAlign::Center) const;
};

inline glm::vec4 rgba(const sb::Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace app
