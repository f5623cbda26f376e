#pragma once
// Sits on each level root and carries the scene's drift flag; nothing reads it.

#include "platform/core/engine.h"

class DriftCheck : public sb::Behaviour {
    SB_COMPONENT(DriftCheck)
public:
    bool driftTrue = false;

    static void describe(sb::Describe<DriftCheck>& d);
};
