/*
 * Claims the single-instance slot when the component wakes, finds the holder on request, and names
 * the fields for the engine's description. Instance and onWake go through the same slot, so both
 * agree on which controller is registered.
 */
#include "shared/UiObjectController.h"

UiObjectController* UiObjectController::Instance() { return sb::findSoleInstance(instance()); }

void UiObjectController::onWake() { sb::claimSoleInstance(instance(), *this); }

void UiObjectController::describe(sb::Describe<UiObjectController>& d) {
    d.staticField("instance", &UiObjectController::instance);
    // The strings are separate from the member names: renaming a member does not change the name
    // it is described by, and a new member is not described until it is added here.
    d.field("gamePlayControlsPanel", &UiObjectController::gamePlayControlsPanel)
        .field("levelPausePanel", &UiObjectController::levelPausePanel)
        .field("levelCompletePanel", &UiObjectController::levelCompletePanel)
        .field("levelFailPanel", &UiObjectController::levelFailPanel)
        .field("timeUpPanel", &UiObjectController::timeUpPanel)
        .field("rateUsPanel", &UiObjectController::rateUsPanel)
        .field("objectivePanel", &UiObjectController::objectivePanel)
        .field("objectiveTxt", &UiObjectController::objectiveTxt)
        .field("soundOffImg", &UiObjectController::soundOffImg)
        .field("musicOffImg", &UiObjectController::musicOffImg)
        .field("yellowStar3", &UiObjectController::yellowStar3)
        .field("yellowStar2", &UiObjectController::yellowStar2)
        .field("yellowStar1", &UiObjectController::yellowStar1)
        .field("earningTxt", &UiObjectController::earningTxt);
}
