#pragma once
// The gameplay scene's panels, icons and texts in one place: behaviours that show a panel
// during a ride reach it here instead of holding references of their own.
// Single instance: a second copy that wakes while one is registered removes its own object.

#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "shared/GameSession.h"

class UiObjectController : public sb::Behaviour {
    SB_COMPONENT(UiObjectController)
public:
    static sb::Ref<UiObjectController>& instance(sb::World& w = sb::World::current()) {
        return game::soleInstanceSlot<UiObjectController>(w);
    }

    sb::ObjectRef gamePlayControlsPanel;
    sb::ObjectRef levelPausePanel;
    sb::ObjectRef levelCompletePanel;
    sb::ObjectRef levelFailPanel;
    sb::ObjectRef timeUpPanel;
    sb::ObjectRef rateUsPanel;
    sb::ObjectRef objectivePanel;
    sb::Ref<sb::Text> objectiveTxt;
    sb::Ref<sb::Image> soundOffImg;
    sb::Ref<sb::Image> musicOffImg;
    sb::Ref<sb::Image> yellowStar3;
    sb::Ref<sb::Image> yellowStar2;
    sb::Ref<sb::Image> yellowStar1;
    // Result-panel coin amounts: base, bonus and total of level complete, level failed, time up.
    std::vector<sb::Ref<sb::Text>> earningTxt;

    // The registry in use; when none is registered (or its scene has gone), the first one in
    // the loaded scenes is found and registered. Null only when no scene has one.
    static UiObjectController* Instance();

    void onWake() override;

    static void describe(sb::Describe<UiObjectController>& d);
};
