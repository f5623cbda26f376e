#pragma once
// The loading screen's riding tips: each time the screen is shown, its text shows the next tip
// of the list, round and round, so a player sees them all over a few rides. The place in the
// list lasts the run (a process-wide static), whatever scenes come and go.

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class LoadingTips : public sb::Behaviour {
    SB_COMPONENT(LoadingTips)
public:
    std::vector<std::string> tips;
    sb::Ref<sb::Text> tipText;

    static inline int shown = 0;  // how many tips the run has shown

    void onEnable() override;

    static void describe(sb::Describe<LoadingTips>& d);
};
