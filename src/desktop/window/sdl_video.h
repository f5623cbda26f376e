#pragma once
// Whether this machine has a display to open a window on, and SDL's video start-up for a
// visible window or for offscreen drawing (SDL's offscreen driver: OpenGL on Mesa's
// software renderer, no X server or compositor needed).

#include <string>

namespace app {

// True when a window could appear somewhere: an X or Wayland display is named, or the
// caller has chosen a video driver explicitly.
bool displayAvailable();

// Starts SDL's video (and event, controller) subsystems. Offscreen picks the offscreen
// driver. Returns an error text, empty on success.
std::string startVideo(bool offscreen);
void stopVideo();

}  // namespace app
