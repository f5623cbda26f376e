/*
 * Looks up the ControlsScreen service on each call and keeps no pointer, so the opener also works
 * without one.
 */
#include "platform/input/controls_screen.h"

namespace sb {

void ControlsScreenOpener::Open() {
    if (auto* screen = world().service<ControlsScreen>())
        screen->open();
    else
        Log::info("No controls screen in this run; the riding keys stay as they are");
}

void ControlsScreenOpener::describe(Describe<ControlsScreenOpener>& d) { d.op("Open", &ControlsScreenOpener::Open); }

}  // namespace sb
