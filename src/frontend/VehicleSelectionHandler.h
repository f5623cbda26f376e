#pragma once
// The garage: one bike at a time on the 3D stage with its four performance bars, whether it is
// open or still to be bought and at what price, buying with coins, and storing the bike the
// player confirms. Bike 0 is always open; a bike is bought when "UnlockSingleVehicle<n>" is 1.
// An open bike shows OWNED where a price would be (and no coin). The "not enough coins" dialog
// says the bike's price and the balance, follows the balance while it is up, and closes by
// itself once the balance reaches the price (a rewarded video paid it).

#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class VehicleSelectionHandler : public sb::Behaviour {
    SB_COMPONENT(VehicleSelectionHandler)
public:
    std::vector<sb::ObjectRef> vehiclesArray;  // bike display objects by vehicle index, one shown
    std::vector<int> vehiclesPrice;            // coins, by vehicle index
    sb::ObjectRef nextVehicleBtn;
    sb::ObjectRef prevVehicleBtn;
    sb::ObjectRef buyBtn;
    sb::ObjectRef playBtn;
    sb::Ref<sb::Image> lockImg;  // shown and hidden by enabling the image; its object stays active
    sb::Ref<sb::Text> vehiclePriceTxt;
    sb::Ref<sb::Text> coinsTxt;
    sb::ObjectRef unlockVehicleDialog;
    std::vector<sb::Ref<sb::Image>> imgsproperty;  // bars: speed, acceleration, brake, grip
    std::vector<sb::Ref<sb::Text>> Txtproperty;    // their numbers, same order
    int vehicleNumber = 0;
    int currentVehicle = 0;
    sb::ObjectRef priceCoin;            // the coin beside the price; hidden for an open bike
    sb::Ref<sb::Text> unlockDialogTxt;  // the dialog's price and balance

    static constexpr const char* kOwnedText = "OWNED";

    void onEnable() override;
    void onStep() override;

    void PurchasedVehicle();
    void NextVehicleBtn();
    void PreviousVehicleBtn();
    void BuySingleVehicleBtn();
    void SelectedVehicle();
    void OKUnlockDialogBtn();

    static void describe(sb::Describe<VehicleSelectionHandler>& d);

private:
    void StepTo(int index, float turnDegrees);
    bool IsBought(int index) const;
    void ShowUnlockedLook();
    void ShowLockedLook(int price);
    // While the dialog is up: its words follow the balance; enough coins close it.
    void KeepUnlockDialog();
    void CloseUnlockDialog();
    int PriceOf(int index) const;
    int VehicleCount() const { return static_cast<int>(vehiclesArray.size()); }
};
