#pragma once
// A text that names the way back to the last checkpoint in the player's own binding: "R / Y:
// back to the checkpoint", the names as the window's input gives them (sb::ControlNames), kept
// up to date while it shows (the player may rebind in the middle of a ride). Without names (a
// headless run) it says "Back to the checkpoint".

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

class WayBackText : public sb::Behaviour {
    SB_COMPONENT(WayBackText)
public:
    sb::Ref<sb::Text> text;

    // The words, for the world's current bindings.
    static std::string words(sb::World& world);

    void onEnable() override;
    void onStep() override;

    static void describe(sb::Describe<WayBackText>& d);

private:
    void write();
    std::string shown_;
    bool written_ = false;
};
