#pragma once
// Carries a list of character objects for the scene; nothing in the game reads it.

#include <vector>

#include "platform/core/engine.h"

class CharacterController : public sb::Behaviour {
    SB_COMPONENT(CharacterController)
public:
    std::vector<sb::ObjectRef> characterArray;

    static void describe(sb::Describe<CharacterController>& d);
};
