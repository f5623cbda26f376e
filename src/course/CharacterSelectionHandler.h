#pragma once
// Present in the scenes for their data only; it does nothing.

#include "platform/core/engine.h"

class CharacterSelectionHandler : public sb::Behaviour {
    SB_COMPONENT(CharacterSelectionHandler)
public:
    static void describe(sb::Describe<CharacterSelectionHandler>&) {}
};
