#pragma once
// Starts the ad mediation package when its object wakes.

#include "platform/core/engine.h"

class AdsInitializer : public sb::Behaviour {
    SB_COMPONENT(AdsInitializer)
public:
    void onWake() override;
    static void describe(sb::Describe<AdsInitializer>&) {}
};
