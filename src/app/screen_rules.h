#pragma once
// What the desktop back end is told about the game's screens: which panels show together,
// which sit beside an ad or the review card, what shows over a running ride and the longest
// texts the counters and clocks reach. The layout check reads them.

#include <string>

#include "desktop/layout_check.h"

namespace app {

// The rules of one of the game's scenes, by its name ("MainMenu", "GamePlay", ...); a scene the
// game does not know gets none, and its panels are checked one by one.
LayoutRules layoutRulesFor(const std::string& sceneName);

}  // namespace app
