/*
 * Paints an object's image as a quad or as triangles in the shared batch. The colour is settled
 * first, from the image and any button on the same object, then the sprite, and the fill mode
 * picks the shape. Partial fills cut the picture by shrinking the shape and its texture
 * coordinates together, so nothing is squeezed.
 */
#include "desktop/render/widgets/image_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ui/ui.h"

namespace app {

namespace {

// Disabled wins over pressed, and a held button goes back to its normal colour while the pointer
// is off it. The frame may carry no interaction.
glm::vec4 buttonTint(const sb::Button& b, const UiFrame& frame) {
    if (!b.canBePressed()) return rgba(b.disabledColor);
    const auto* ui = frame.interaction;
    if (ui && ui->pressed.get() == &b && ui->pressedInside) return rgba(b.pressedColor);
    return rgba(b.normalColor);
}

// A pie from twelve o'clock, clockwise, over `amount` of the full turn.
void radial(UiFrame& frame, const GlTexture& t, const PixelRect& r, float amount, glm::vec4 color) {
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    glm::vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    float hw = r.width / 2, hh = r.height / 2;
    // The point where a ray from the centre leaves the rectangle: the nearer of the side and the
    // top or bottom. Sine goes to x and cosine to y, so angle 0 points up and angles grow
    // clockwise. A ray almost parallel to an edge gets a huge distance instead of a division by
    // nearly zero.
    auto edge = [&](float a) {
        glm::vec2 d{std::sin(a), std::cos(a)};
        float t = std::min(std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e9f, std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e9f);
        return c + d * t;
    };
    auto uv = [&](glm::vec2 p) { return glm::vec2{(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height}; };
    float end = amount * kTau;
    std::vector<float> angles;
    for (int i = 0; i <= 64; ++i) angles.push_back(kTau * float(i) / 64);
    // The four corners need angles of their own, or a triangle spanning a corner would slice it
    // off. For a square the first is 45 degrees.
    float corner = std::atan2(hw, hh);
    for (float a : {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner, kTau - corner}) angles.push_back(a);
    // A fill of 0.25 keeps the angles up to a quarter turn and then adds the exact end. An angle
    // that occurs twice only makes a triangle without area.
    std::erase_if(angles, [&](float a) { return a > end; });
    angles.push_back(end);
    std::sort(angles.begin(), angles.end());
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        glm::vec2 a = edge(angles[i]), b = edge(angles[i + 1]);
        frame.batch.triangle(t, c, uv(c), a, uv(a), b, uv(b), color);
    }
}

// A whole picture turned by `radians` about the rectangle's centre, counter-clockwise.
void turned(UiFrame& frame, const GlTexture& t, const PixelRect& r, float radians, glm::vec4 color) {
    glm::vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    float cs = std::cos(radians), sn = std::sin(radians);
    auto corner = [&](float dx, float dy) { return c + glm::vec2{dx * cs - dy * sn, dx * sn + dy * cs}; };
    float hw = r.width / 2, hh = r.height / 2;
    glm::vec2 bl = corner(-hw, -hh), br = corner(hw, -hh), tr = corner(hw, hh), tl = corner(-hw, hh);
    frame.batch.triangle(t, bl, {0, 1}, br, {1, 1}, tr, {1, 0}, color);
    frame.batch.triangle(t, bl, {0, 1}, tr, {1, 0}, tl, {0, 0}, color);
}

}  // namespace

void ImagePainter::paint(sb::SceneObject& object, const sb::ScreenRect::Box& box, UiFrame& frame) {
    auto* image = object.findComponent<sb::Image>();
    if (!image || !image->enabled()) return;
    glm::vec4 color = rgba(image->color);
    if (auto* button = object.findComponent<sb::Button>()) color *= buttonTint(*button, frame);
    // Tested after the tint, so a button colour with zero alpha hides the image as well.
    if (color.a <= 0) return;
    const GlTexture* picture = frame.sprites.find(image->sprite.name);
    // A name without a picture falls back to white, which shows as a panel in the image's colour.
    const GlTexture& t = picture ? *picture : frame.sprites.white();
    PixelRect r = frame.pixels(box);
    float amount = std::clamp(image->fillAmount, 0.0f, 1.0f);
    switch (image->fill) {
        case sb::ImageFill::None: {
            // A whole picture follows its own object's turn about z: spinners turn like any object.
            float turn = glm::radians(object.transform().localAnglesDegrees().z);
            // Unturned pictures go as quads because the batch lets only quads hide what lies
            // beneath.
            if (std::abs(turn) > 1e-4f)
                turned(frame, t, r, turn, color);
            else
                frame.batch.quad(t, r, {}, color);
            break;
        }
        case sb::ImageFill::Horizontal:
            frame.batch.quad(t, {r.x, r.y, r.width * amount, r.height}, {0, 0, amount, 1}, color);
            break;
        case sb::ImageFill::Vertical:
            // Fills from the bottom: an amount of 0.25 shows v from 0.75 to 1, the picture's
            // lowest quarter.
            frame.batch.quad(t, {r.x, r.y, r.width, r.height * amount}, {0, 1 - amount, 1, 1}, color);
            break;
        case sb::ImageFill::Radial:
            if (amount > 0) radial(frame, t, r, amount, color);
            break;
    }
}

}  // namespace app
