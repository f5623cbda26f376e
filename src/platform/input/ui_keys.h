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

// Backspace and a pad's Back restart a level at once (elsewhere they go back); Other is any
// key the screens give no meaning of its own (a letter, a riding key), which skips an intro.
enum class UiKey { Up, Down, Left, Right, Enter, Space, Escape, PadA, PadB, PadStart, PadBack, Backspace, Other };

class UiKeys {
public:
    // A held key repeats as desktops repeat one: once this long after it went down, then at
    // this period, until it comes up (real time).
    static constexpr double kRepeatDelay = 0.5;
    static constexpr double kRepeatPeriod = 1.0 / 25;

    void press(UiKey key) { presses_.push_back(key); }
    // A key went down and stays down until release: one press now, repeats while it is held.
    void hold(UiKey key, double now);
    void release(UiKey key);
    // Something else takes the keys now (a screen over the game's): held keys repeat no more.
    void releaseAll() { held_.clear(); }
    bool held(UiKey key) const;
    // The presses since the last call, oldest first, then the repeats of held keys due by `now`.
    std::vector<UiKey> takePresses(double now);
    // The window lost the keyboard's focus (the player switched to another program): nothing
    // stays held.
    void loseFocus() {
        focusLost_ = true;
        releaseAll();
    }
    bool takeFocusLoss() { return std::exchange(focusLost_, false); }

    ObjectRef focus;          // the button or slider the keys act on
    bool focusShown = false;  // once the keys were used, until the pointer is

private:
    struct Held {
        UiKey key;
        double nextRepeat;
    };
    std::vector<UiKey> presses_;
    std::vector<Held> held_;
    bool focusLost_ = false;
};

}  // namespace sb
