#pragma once
// The controls screen's workings: a row for each riding action with its two keys, a button
// that puts the defaults back and one that closes the screen. Pick a key's box (click it, or
// move to it with the arrows and press Enter), then press the key it should be; Esc gives up
// the choice, Delete empties the box. The choices are kept as they are made.

#include <optional>

#include "desktop/input/key_bindings.h"
#include "desktop/ui_canvas.h"
#include "platform/input/controls_screen.h"

namespace app {

struct ControlsScreenLayout {
    sb::ScreenRect::Box panel, title, hint;
    std::array<sb::ScreenRect::Box, kRidingActions> labels;
    std::array<std::array<sb::ScreenRect::Box, kKeysPerAction>, kRidingActions> slots;
    sb::ScreenRect::Box reset, done;
    static ControlsScreenLayout of(const sb::ScreenRect::Box& canvas);
};

class ControlsEditor {
public:
    // The places the editor picks among: the key boxes row by row, then reset and done side by
    // side (kKeysPerAction is 2: a grid of two columns).
    static constexpr int kPlaces = kRidingActions * kKeysPerAction + 2;
    static_assert(kKeysPerAction == 2);
    static constexpr int kReset = kPlaces - 2, kDone = kPlaces - 1;

    ControlsEditor(sb::ControlsScreen& screen, KeyBindingStore store);

    const KeyBindings& bindings() const { return bindings_; }
    bool open() const { return screen_.isOpen(); }
    int selected() const { return selected_; }
    bool waitingForKey() const { return waiting_; }

    // A key went down while the screen is open (SDL scancode).
    void keyDown(int scancode);
    // A click at a canvas point while the screen is open.
    void click(const sb::ScreenRect::Box& canvas, sb::Vec2 at);
    // A pad's B or Back.
    void back();

private:
    void choose(int place);
    void close();

    sb::ControlsScreen& screen_;
    KeyBindingStore store_;
    KeyBindings bindings_;
    int selected_ = 0;
    bool waiting_ = false;
};

}  // namespace app
