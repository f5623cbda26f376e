#pragma once
// What the desktop back end is told about the game's screens: which panels show together,
// which sit beside an ad or the review card, what shows over a running ride and the longest
// texts the counters and clocks reach (the layout check reads them), and which of the game's
// operations go back, pause, continue or belong to the ride's own controls (the keys and the
// controller steer the screens with them).

#include <string>

#include "desktop/input/screen_steering.h"
#include "desktop/layout_check.h"

namespace app {

// The rules of one of the game's scenes, by its name ("MainMenu", "GamePlay", ...); a scene the
// game does not know gets none, and its panels are checked one by one.
LayoutRules layoutRulesFor(const std::string& sceneName);

// The game's operations as the screen steering needs them.
SteeringHints steeringHints();

}  // namespace app
