#include "desktop/window/sdl_video.h"

#include <cstdlib>

#include <SDL2/SDL.h>

namespace app {

namespace {
bool named(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}
}  // namespace

bool displayAvailable() { return named("DISPLAY") || named("WAYLAND_DISPLAY") || named("SDL_VIDEODRIVER"); }

std::string startVideo(bool offscreen) {
    // Over SDL_VIDEODRIVER too: an offscreen picture needs no display even where one is named.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // The game draws its own frames; keep the desktop compositor and screensaver out of it.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) return SDL_GetError();
    return {};
}

void stopVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER); }

}  // namespace app
