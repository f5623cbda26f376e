#pragma once
// The medal each level was won with, on its tile of the level list: the best over every
// bike, from the world's ride records, brought up to date each time the list is shown. A
// level still locked shows none (its lock sits where the medal would).

#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

class LevelMedals : public sb::Behaviour {
    SB_COMPONENT(LevelMedals)
public:
    std::vector<sb::ObjectRef> medalBadges;     // by level index; hidden without a medal
    std::vector<sb::Ref<sb::Text>> medalTexts;  // the medal's name on each badge

    void onEnable() override;

    static void describe(sb::Describe<LevelMedals>& d);
};
