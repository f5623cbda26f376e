#pragma once
// The layout check: whether a scene's screens read at a window size. It looks at the scene as
// its file sets it up, one panel at a time (each object with a screen rectangle that is a root or
// starts hidden is a panel; shown, it brings its shown descendants), and at the screens the game
// names (panels shown at the same time). Texts are measured as the text painter draws them.
//
// What it finds, one line each:
//  - a text on a button that wraps, or that spills out of its button; an icon out of its button;
//  - a text taller than its own rectangle (it spills into what lies around it);
//  - a text, button or icon over another of the same panel or screen (a label on its own button
//    is in its place; pictures may lie over pictures);
//  - a text, button or icon outside the window;
//  - one under the rectangle of an ad or of the review card that can be up beside its panel, or,
//    for what shows over a running ride, in the middle of the screen where the bike rides;
//  - a button with neither a label nor a tooltip.

#include <map>
#include <string>
#include <vector>

#include "desktop/render/text_metrics.h"
#include "desktop/ui_canvas.h"
#include "platform/core/scene_object.h"

namespace app {

// What the game knows about one scene's screens. Names are object names; a trailing '*' matches
// any name with that beginning.
struct LayoutRules {
    // Screens of several panels shown at once: each is checked as one. A name starting with '-'
    // leaves that object's subtree out of the others (the group of levels it replaces); a name
    // with '*' makes one screen per object it matches.
    std::vector<std::vector<std::string>> screens;
    // Whether the top-right banner can be up over this scene (it stays once shown).
    bool topRightBanner = false;
    // Panels the medium rectangle can show beside, in the bottom-left corner.
    std::vector<std::string> besideMediumRectangle;
    // Panels the review card shows beside.
    std::vector<std::string> besideReviewCard;
    // Panels that ask for a rating themselves: the review card never shows while one is up.
    std::vector<std::string> ratingPanels;
    // What shows over a running ride: it keeps out of the middle of the screen.
    std::vector<std::string> overTheRide;
    // The longest text an object shows while playing (counters, clocks), measured instead of the
    // scene's own.
    std::map<std::string, std::string> longestTexts;
};

// The part of the screen where the bike rides (reference pixels of the canvas).
sb::ScreenRect::Box ridingArea(const sb::ScreenRect::Box& canvas);

// Every problem of the scene whose root objects these are (a scene file's contents), at the size
// of the canvas. Empty when the layout holds.
std::vector<std::string> checkLayout(const std::vector<sb::SceneObject*>& roots, const UiCanvas& canvas, TextMetrics& metrics,
                                     const LayoutRules& rules);

}  // namespace app
