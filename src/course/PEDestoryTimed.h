#pragma once
// Present in the scenes for their data only; it does nothing.

#include "platform/core/engine.h"

class PEDestoryTimed : public sb::Behaviour {
    SB_COMPONENT(PEDestoryTimed)
public:
    static void describe(sb::Describe<PEDestoryTimed>&) {}
};
