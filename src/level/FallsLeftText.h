#pragma once
// The level-controller flow's falls left on the ride's screen ("FALLS LEFT 3"): the falls the
// level still forgives (GameplayController::kForgivenFalls less those counted), 0 when the next
// one loses the level. The rider flow shows its chances as stars instead.

#include "platform/core/engine.h"
#include "platform/ui/text.h"

class FallsLeftText : public sb::Behaviour {
    SB_COMPONENT(FallsLeftText)
public:
    sb::Ref<sb::Text> text;

    void onEnable() override;
    void onStep() override;

    static void describe(sb::Describe<FallsLeftText>& d);

private:
    void write();
    int shown_ = -1;
};
