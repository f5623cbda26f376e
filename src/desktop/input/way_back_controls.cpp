/*
 * Names the fixed key and pad button for going back to the checkpoint, and hands their label to
 * the world for the hints.
 */
#include "desktop/input/way_back_controls.h"

#include <cctype>

#include <SDL2/SDL.h>

#include "desktop/input/key_bindings.h"
#include "platform/input/control_names.h"

namespace app {

int backToCheckpointKey() { return SDL_SCANCODE_R; }
int backToCheckpointPadButton() { return SDL_CONTROLLER_BUTTON_Y; }

std::string backToCheckpointNames() {
    // SDL names a pad's buttons in lower case ("y"); the pads print them in capitals.
    const char* pad = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(backToCheckpointPadButton()));
    // SDL may return null here; the empty label then leaves the key's name alone, without the
    // slash.
    std::string label = pad ? pad : "";
    // std::toupper is undefined for negative values, hence the unsigned cast.
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string key = keyName(backToCheckpointKey());
    return label.empty() ? key : key + " / " + label;
}

void provideControlNames(sb::World& world) {
    auto names = std::make_shared<sb::ControlNames>();
    names->backToCheckpoint = backToCheckpointNames();
    world.provide(names);
}

}  // namespace app
