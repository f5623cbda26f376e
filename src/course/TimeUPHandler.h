#pragma once
// The countdown clock of the rider-trigger flow. It runs from its start on the scaled frame
// time (through the intro and after the ride alike), shows the time left, and when it runs
// out opens the time-up panel, once.

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class TimeUPHandler : public sb::Behaviour {
    SB_COMPONENT(TimeUPHandler)
public:
    int level = 0;
    int mins = 0;
    float secs = 0;
    sb::Ref<sb::Text> timetext;

    // Limits by level index 0 to 14; other indices keep the scene's mins and secs.
    static constexpr int kLimitCount = 15;
    static constexpr int kMins[kLimitCount] = {3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5, 5};
    static constexpr float kSecs[kLimitCount] = {15, 25, 30, 15, 20, 50, 20, 20, 30, 40, 40, 55, 10, 10, 20};

    void onStart() override;
    void onStep() override;

    void Gametime();

    static void describe(sb::Describe<TimeUPHandler>& d);
};
