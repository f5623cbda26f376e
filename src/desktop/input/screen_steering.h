#pragma once
// Steering the screens without a mouse. The buttons and sliders the keys reach are those the
// pointer could press now (nothing lies over them), which are the topmost panel's when a panel
// covers the screen.
//  - The focus stands on the screen's main button (Button.focusFirst), else on its biggest
//    widget, from the moment the screen comes up, so the first Enter presses that button. It
//    shows once the keys are used, until the pointer is; the first arrow only shows it, the
//    next ones move it to the nearest reachable widget that way; left and right move a focused
//    slider.
//  - Enter, Space and A press the focused widget; Esc, B and a pad's Back press the reachable
//    way back (the topmost panel's back or close button) where there is one; else a result
//    panel's way on (its main button: where a closed result panel leads); a panel that has
//    neither (one that waits for an answer) stays.
//  - Enter, Space, A, Start and a click anywhere press a reachable "tap to continue" button.
//  - Any key presses a reachable skip button (an intro's), before it does anything else; so
//    does a click that pressed nothing.
//  - Backspace and a pad's Back press a restart button wherever it is, shown or not (a level's
//    restart at once, which the keys carry through a whole ride); where there is none they go
//    back as Esc does.
//  - During a running ride, when all the reachable buttons are the ride's own controls, the keys
//    ride instead and Esc, B and Start pause.
//  - When the window loses the focus during a running ride, the ride's own pause button is
//    pressed (unless the run's settings turn that off: window.pauseWhenFocusLost); a result
//    panel or the pause panel covers it, so nothing happens there.
// The game names its operations for these in the hints; the steering knows no game.

#include <functional>
#include <string>
#include <vector>

#include "desktop/ui_canvas.h"
#include "platform/core/world.h"
#include "platform/input/ui_keys.h"
#include "platform/ui/button.h"

namespace app {

struct SteeringHints {
    std::vector<std::string> ridingControls;  // operations of the buttons over a running ride
    std::vector<std::string> backs;           // a button runs only these: it goes back, closes, pauses or resumes
    std::vector<std::string> continues;       // "tap to continue"
    std::vector<std::string> onwards;         // a result panel's main button runs only one of these; the first found wins
    std::vector<std::string> pauses;          // pause a running ride
    std::vector<std::string> skips;           // skip what is playing (an intro): any key
    std::vector<std::string> restarts;        // restart the level at once: Backspace, a pad's Back
};

class ScreenSteering : public sb::FrameSystem {
public:
    // `canvas` gives the canvas of the window as it is now.
    ScreenSteering(sb::World& world, SteeringHints hints, std::function<UiCanvas()> canvas);

    // Takes the presses and the focus loss of the world's UiKeys.
    void input() override;

    // A click that pressed nothing: taps to continue where the screen offers it.
    void clickedNowhere();
    // The pointer moved or pressed: the keys' focus hides until they are used again.
    void pointerUsed();
    // Whether, as of the last input phase, the keys ride the bike rather than steer a menu.
    bool riding() const { return riding_; }

    // The widgets the keys can reach now, in drawing order.
    std::vector<sb::SceneObject*> reachable() const;

private:
    void act(sb::UiKey key, const std::vector<sb::SceneObject*>& reach);
    void move(float dx, float dy, const std::vector<sb::SceneObject*>& reach);
    // Presses the topmost reachable button that runs one of the operations (only them, with
    // `only`); whether there was one.
    bool pressTopmost(const std::vector<std::string>& operations, const std::vector<sb::SceneObject*>& reach, bool only = false);
    // Presses the last live, pressable button that runs one of the operations, reachable or
    // not; whether there was one.
    bool pressAnywhere(const std::vector<std::string>& operations);
    void focusDefault(const std::vector<sb::SceneObject*>& reach);
    sb::UiKeys& keys();

    sb::World& world_;
    SteeringHints hints_;
    std::function<UiCanvas()> canvas_;
    bool riding_ = false;
};

// Whether a button runs one of these operations; whether it runs nothing else.
bool runsOneOf(const sb::Button& button, const std::vector<std::string>& operations);
bool runsOnly(const sb::Button& button, const std::vector<std::string>& operations);

}  // namespace app
