/*
 * While the review service reports its dialog open, the star rating is painted from that dialog's
 * state alone. The layout is computed from the canvas on each paint, and the shade and panel go
 * first because later calls draw over them.
 */
#include "desktop/render/overlays/review_painter.h"

#include "desktop/service_screens/service_screen_layout.h"
#include "platform/review/desktop_review.h"

namespace app {

void ReviewPainter::paint(sb::World& world, UiFrame& f) {
    auto* review = world.service<sb::DesktopStoreReview>();
    if (!review || !review->dialog().open) return;
    int stars = review->dialog().stars;
    auto l = ReviewDialogLayout::of(f.canvas.box);
    // A light shade: the dialog takes every press, but what lies beside it stays readable.
    f.fill(f.canvas.box, {0, 0, 0, 0.15f});
    f.fill(l.panel, {0.98f, 0.98f, 0.97f, 1});
    f.text("Enjoying Stuntbike?", l.title, 38, {0.12f, 0.13f, 0.18f, 1}, true);
    f.text("Tap a star to rate it on the store.", l.prompt, 24, {0.35f, 0.36f, 0.42f, 1});
    for (int i = 0; i < 5; ++i) {
        // Stars fill from the left: a rating of 3 fills indexes 0 to 2, and 0 leaves all five
        // hollow.
        bool on = i < stars;
        f.text(on ? "\u2605" : "\u2606", l.stars[i], 64, on ? glm::vec4(1.0f, 0.7f, 0.05f, 1) : glm::vec4(0.55f, 0.56f, 0.6f, 1));
    }
    f.fill(l.notNow, {0.88f, 0.88f, 0.9f, 1});
    f.text("NOT NOW", l.notNow, 24, {0.2f, 0.2f, 0.25f, 1}, true);
    // The button looks faded until a star is chosen. This is appearance only; the painter doesn't
    // handle presses.
    f.fill(l.submit, stars > 0 ? glm::vec4(0.15f, 0.5f, 0.95f, 1) : glm::vec4(0.15f, 0.5f, 0.95f, 0.35f));
    f.text("SUBMIT", l.submit, 24, {1, 1, 1, 1}, true);
}

}  // namespace app
