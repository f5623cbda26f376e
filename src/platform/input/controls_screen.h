#pragma once
// The controls screen: where the player sees and changes the keys the bike is ridden with.
// The game opens it with a button bound to `ControlsScreenOpener.Open`; the window draws it
// over everything and takes every press while it is open.

#include "platform/core/engine.h"

namespace sb {

class ControlsScreen {
public:
    bool isOpen() const { return open_; }
    void open() { open_ = true; }
    void close() { open_ = false; }

private:
    bool open_ = false;
};

// A behaviour for a button to bind to: opens the run's controls screen (a run without one,
// such as a headless one, writes an info line instead).
class ControlsScreenOpener : public Behaviour {
    SB_COMPONENT(ControlsScreenOpener)
public:
    void Open();

    static void describe(Describe<ControlsScreenOpener>& d);
};

}  // namespace sb
