#pragma once
// The controls screen's workings: a row for each riding action with its two keys and its two
// controller controls, a button that puts the defaults back and one that closes the screen.
// Pick a box (click it, or move to it with the arrows or the d-pad and press Enter or A), then
// press the key, or the controller's button or trigger, it should be; Esc gives up the choice,
// Delete empties the box. The choices are kept as they are made.

#include <optional>

#include "desktop/input/key_bindings.h"
#include "desktop/ui_canvas.h"
#include "platform/input/controls_screen.h"

namespace app {

struct ControlsScreenLayout {
    static constexpr int kColumns = kKeysPerAction + kPadPerAction;
    sb::ScreenRect::Box panel, title, hint, keysHeading, padHeading;
    std::array<sb::ScreenRect::Box, kRidingActions> labels;
    std::array<std::array<sb::ScreenRect::Box, kColumns>, kRidingActions> slots;  // keys, then the controller's
    sb::ScreenRect::Box reset, done;
    static ControlsScreenLayout of(const sb::ScreenRect::Box& canvas);
};

class ControlsEditor {
public:
    static constexpr int kColumns = ControlsScreenLayout::kColumns;
    // The places the editor picks among: the boxes row by row (the keys, then the controller's),
    // then reset and done side by side under them.
    static constexpr int kPlaces = kRidingActions * kColumns + 2;
    static constexpr int kReset = kPlaces - 2, kDone = kPlaces - 1;

    ControlsEditor(sb::ControlsScreen& screen, KeyBindingStore store);

    const KeyBindings& bindings() const { return bindings_; }
    bool open() const { return screen_.isOpen(); }
    int selected() const { return selected_; }
    bool waitingForKey() const { return waiting_ && !padPlace(selected_); }
    bool waitingForPad() const { return waiting_ && padPlace(selected_); }
    // Whether a place is a box of the controller's.
    static bool padPlace(int place) { return place < kReset && place % kColumns >= kKeysPerAction; }

    // A key went down while the screen is open (SDL scancode).
    void keyDown(int scancode);
    // A controller's button (SDL_GameControllerButton) went down, or a trigger was pulled
    // (kPadLeftTrigger, kPadRightTrigger), while the screen is open: the d-pad moves, A picks,
    // B, Back and Start go back, unless a controller's box waits for it.
    void padDown(int control);
    // A click at a canvas point while the screen is open.
    void click(const sb::ScreenRect::Box& canvas, sb::Vec2 at);
    // A pad's B or Back.
    void back();

private:
    void move(int dx, int dy);
    void choose(int place);
    void empty(int place);
    void close();

    sb::ControlsScreen& screen_;
    KeyBindingStore store_;
    KeyBindings bindings_;
    int selected_ = 0;
    bool waiting_ = false;
};

}  // namespace app
