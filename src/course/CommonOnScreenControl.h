#pragma once
// Present in the scenes for their data only; it does nothing.

#include "platform/core/engine.h"

class CommonOnScreenControl : public sb::Behaviour {
    SB_COMPONENT(CommonOnScreenControl)
public:
    static void describe(sb::Describe<CommonOnScreenControl>&) {}
};
