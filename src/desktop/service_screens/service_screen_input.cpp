/*
 * Routes the pointer and Esc to whichever service screen is up, the full-screen ad ahead of the
 * review dialog. Both functions look the services up in the world on each call, so a run without
 * them simply passes the input on.
 */
#include "desktop/service_screens/service_screen_input.h"

#include "desktop/service_screens/service_screen_layout.h"
#include "platform/review/desktop_review.h"

namespace app {

bool servicePointer(sb::World& world, const UiCanvas& canvas, const sb::PointerState& pointer) {
    sb::Vec2 at = canvas.fromWindow(pointer.position);
    double now = world.realTime();
    // The ad takes every pointer state, held or moving too; only a release inside the close box
    // reaches it.
    if (auto* ads = world.service<sb::AdScreen>(); ads && ads->fullScreenShowing()) {
        if (pointer.wentUp && FullScreenAdLayout::of(canvas.box).close.contains(at)) ads->pressClose(now);
        return true;
    }
    if (auto* review = world.service<sb::DesktopStoreReview>(); review && review->dialog().open) {
        if (!pointer.wentUp) return true;
        auto l = ReviewDialogLayout::of(canvas.box);
        // Box i means i + 1 stars: a release on stars[3] chooses 4.
        for (int i = 0; i < 5; ++i)
            if (l.stars[i].contains(at)) review->chooseStars(i + 1);
        if (l.submit.contains(at))
            review->submit();
        else if (l.notNow.contains(at))
            review->dismiss();
        return true;
    }
    return false;
}

bool serviceEscape(sb::World& world) {
    if (auto* ads = world.service<sb::AdScreen>(); ads && ads->fullScreenShowing()) {
        ads->pressClose(world.realTime());
        return true;
    }
    if (auto* review = world.service<sb::DesktopStoreReview>(); review && review->dialog().open) {
        review->dismiss();
        return true;
    }
    return false;
}

}  // namespace app
