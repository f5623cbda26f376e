#pragma once
// The keys and pad buttons that steer the screens, as the window's input (or a QA script)
// writes them once per frame, and what the steering makes of them: which widget has the
// keyboard's focus and whether it shows. Whatever steers the screens reads the presses in the
// input phase; the window draws the focus; scripts check it.

#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace sb {

enum class UiKey { Up, Down, Left, Right, Enter, Space, Escape, PadA, PadB, PadStart, PadBack };

class UiKeys {
public:
    void press(UiKey key) { presses_.push_back(key); }
    // The presses since the last call, oldest first.
    std::vector<UiKey> takePresses() { return std::exchange(presses_, {}); }
    // The window lost the keyboard's focus (the player switched to another program).
    void loseFocus() { focusLost_ = true; }
    bool takeFocusLoss() { return std::exchange(focusLost_, false); }

    ObjectRef focus;         // the button or slider the keys act on
    bool focusShown = false;  // once the keys were used, until the pointer is

private:
    std::vector<UiKey> presses_;
    bool focusLost_ = false;
};

}  // namespace sb
