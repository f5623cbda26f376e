#include "desktop/render/overlays/focus_painter.h"

#include <algorithm>

#include "platform/ads/ad_screen.h"
#include "platform/input/controls_screen.h"
#include "platform/input/ui_keys.h"
#include "platform/review/desktop_review.h"
#include "platform/ui/ui.h"

namespace app {

namespace {

using Box = sb::ScreenRect::Box;

void ring(UiFrame& f, const Box& b, float t, glm::vec4 c) {
    f.fill({b.x - t, b.y - t, b.width + 2 * t, t}, c);
    f.fill({b.x - t, b.y + b.height, b.width + 2 * t, t}, c);
    f.fill({b.x - t, b.y, t, b.height}, c);
    f.fill({b.x + b.width, b.y, t, b.height}, c);
}

std::optional<Box> boxOf(const sb::SceneObject* o, const Box& canvas) {
    if (!o || !o->liveInScene()) return std::nullopt;
    auto* r = o->findComponent<sb::ScreenRect>();
    if (!r) return std::nullopt;
    return r->boxIn(canvas);
}

void tooltip(UiFrame& f, const std::string& words, const Box& of) {
    float w = std::min(24.0f + 11.0f * float(words.size()), 480.0f), h = 40;
    const Box& c = f.canvas.box;
    // Below the button, or above it at the foot of the window; never past a side.
    float y = of.y - h - 10 >= c.y + 4 ? of.y - h - 10 : of.y + of.height + 10;
    float x = std::clamp(of.x + of.width / 2 - w / 2, c.x + 4, c.x + c.width - w - 4);
    Box b{x, y, w, h};
    f.fill(b, {0.07f, 0.09f, 0.14f, 0.92f});
    f.text(words, b, 20, {1, 1, 1, 1});
}

}  // namespace

void FocusPainter::paint(sb::World& world, UiFrame& f) {
    // Under a full-screen ad, the review dialog or the controls screen the game's widgets wait.
    auto* ads = world.service<sb::AdScreen>();
    auto* review = world.service<sb::DesktopStoreReview>();
    auto* controls = world.service<sb::ControlsScreen>();
    if ((ads && ads->fullScreenShowing()) || (review && review->dialog().open) || (controls && controls->isOpen())) return;
    auto* keys = world.service<sb::UiKeys>();
    const sb::SceneObject* focused = keys && keys->focusShown ? keys->focus.get() : nullptr;
    if (auto box = boxOf(focused, f.canvas.box)) {
        // Dark then bright: it shows on light panels and over the dark sky alike.
        ring(f, *box, 7, {0.07f, 0.09f, 0.14f, 0.9f});
        ring(f, {box->x - 2, box->y - 2, box->width + 4, box->height + 4}, 4, {1.0f, 0.8f, 0.1f, 1});
    }
    const sb::Button* tipped = nullptr;
    if (focused)
        tipped = focused->findComponent<sb::Button>();
    else if (const sb::Button* h = interaction_.hovered.get(); h && world.realTime() - interaction_.hoveredSince >= kTooltipDelay)
        tipped = h;
    if (tipped && !tipped->tooltip.empty())
        if (auto box = boxOf(&tipped->object(), f.canvas.box)) tooltip(f, tipped->tooltip, *box);
}

}  // namespace app
