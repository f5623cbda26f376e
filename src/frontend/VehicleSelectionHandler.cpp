/*
 * Shows the garage from two kinds of state: vehicleNumber, the bike on show, and the stored coins
 * and purchase keys. The arrow buttons go through StepTo, which swaps the display object, fills
 * the bars, moves the index and picks the locked or unlocked look. BuySingleVehicleBtn either
 * takes the price and stores the key or opens the dialog, and onStep keeps the balance, arrows and
 * dialog current. Browsing stores nothing; SelectedVehicle writes the choice.
 */
#include "frontend/VehicleSelectionHandler.h"

#include <fmt/format.h>

#include "frontend/AudioManagerMM.h"
#include "platform/tween/tween.h"
#include "services/SideBannerAds.h"
#include "shared/PrefsHandler.h"
#include "shared/Showing.h"
#include "shared/VehiclePowers.h"

using game::setInteractable;
using game::setText;
using game::show;

namespace {

constexpr float kTurnSeconds = 0.3f;
// Both angles are whole turns, two for -720 and three for -1080, so as a target each leaves the
// bike facing as 0 degrees would.
constexpr float kNextTurnDegrees = -720;
constexpr float kPreviousTurnDegrees = -1080;

std::string bikeKey(int index) { return "UnlockSingleVehicle" + std::to_string(index); }

sb::SceneObject* at(const std::vector<sb::ObjectRef>& list, int index) {
    // An index outside the list and an empty reference both come back as null, so callers need
    // just one test.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

template <class T>
T* at(const std::vector<sb::Ref<T>>& list, std::size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

}  // namespace

void VehicleSelectionHandler::onEnable() {
    setText(coinsTxt, std::to_string(PrefsHandler::CoinsEarned()));
    // Only sets the unlocked look; for a bike still to be bought the widgets stay as they were.
    PurchasedVehicle();
}

void VehicleSelectionHandler::onStep() {
    // Coins also come from outside the garage while it is on screen (the rewarded video of the
    // "not enough coins" dialog pays through the main menu): the balance shown follows the store
    // every frame, as the menu's own coin texts do.
    setText(coinsTxt, std::to_string(PrefsHandler::CoinsEarned()));
    // With four bikes the next button goes dead at number 3, since 3 + 1 equals the count.
    setInteractable(nextVehicleBtn, vehicleNumber + 1 != VehicleCount());
    setInteractable(prevVehicleBtn, vehicleNumber != 0);
    if (vehicleNumber == 0) ShowUnlockedLook();
    KeepUnlockDialog();
}

// Bike 0 is open whatever its key holds (the key is never written).
bool VehicleSelectionHandler::IsBought(int index) const { return index == 0 || world().prefs().getInt(bikeKey(index)) == 1; }

void VehicleSelectionHandler::KeepUnlockDialog() {
    sb::SceneObject* dialog = unlockVehicleDialog.get();
    if (!dialog || !dialog->switchedOn()) return;
    // The range is tested here instead of through PriceOf, which would log an error on every frame
    // the dialog is up.
    if (vehicleNumber < 0 || static_cast<std::size_t>(vehicleNumber) >= vehiclesPrice.size()) return;
    const int price = vehiclesPrice[static_cast<std::size_t>(vehicleNumber)];
    const int balance = PrefsHandler::CoinsEarned();
    // At a price of 3000 and a balance of 2800 the dialog stays; a 500-coin video makes it 3300
    // and the dialog closes. The purchase itself still needs another press.
    if (IsBought(vehicleNumber) || balance >= price) {
        CloseUnlockDialog();
        return;
    }
    setText(unlockDialogTxt, fmt::format("It costs {} coins; you have {}.", price, balance));
}

void VehicleSelectionHandler::CloseUnlockDialog() {
    show(unlockVehicleDialog, false);
    // Takes down the banner that BuySingleVehicleBtn put up with the dialog.
    SideBannerAds::HideOnInstance();
}

void VehicleSelectionHandler::PurchasedVehicle() {
    if (IsBought(vehicleNumber)) ShowUnlockedLook();
}

void VehicleSelectionHandler::ShowUnlockedLook() {
    show(buyBtn, false);
    setText(vehiclePriceTxt, kOwnedText);
    show(priceCoin, false);
    show(playBtn, true);
    if (sb::Image* lock = lockImg.get()) lock->setEnabled(false);
}

void VehicleSelectionHandler::ShowLockedLook(int price) {
    setText(vehiclePriceTxt, std::to_string(price));
    show(priceCoin, true);
    show(buyBtn, true);
    show(playBtn, false);
    if (sb::Image* lock = lockImg.get()) lock->setEnabled(true);
}

int VehicleSelectionHandler::PriceOf(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < vehiclesPrice.size()) return vehiclesPrice[static_cast<std::size_t>(index)];
    // A bike without a price cannot be sold for nothing by mistake.
    sb::Log::error(fmt::format("The garage has no price for bike {}; it cannot be bought", index));
    // The largest int works as a price out of reach: any smaller balance falls short in
    // BuySingleVehicleBtn.
    return INT32_MAX;
}

void VehicleSelectionHandler::NextVehicleBtn() {
    // Repeats the limit the button shows, because the button is only updated once per frame. With
    // no bikes the limit is -1, so nothing moves.
    if (vehicleNumber >= VehicleCount() - 1) return;
    StepTo(vehicleNumber + 1, kNextTurnDegrees);
}

void VehicleSelectionHandler::PreviousVehicleBtn() {
    if (vehicleNumber <= 0) return;
    StepTo(vehicleNumber - 1, kPreviousTurnDegrees);
}

void VehicleSelectionHandler::StepTo(int index, float turnDegrees) {
    AudioManagerMM::PlayWooshSound();
    // Must run before vehicleNumber changes below, as it still names the bike being left.
    if (sb::SceneObject* shown = at(vehiclesArray, vehicleNumber)) shown->setSwitchedOn(false);
    sb::SceneObject* bike = at(vehiclesArray, index);
    if (bike) bike->setSwitchedOn(true);

    if (VehiclePowers* powers = bike ? bike->findComponent<VehiclePowers>() : nullptr) {
        // The order here has to match imgsproperty and Txtproperty, which are filled by position.
        // The fills are bar lengths, and the values are the numbers printed beside them.
        const float fills[] = {powers->speed, powers->accel, powers->brake, powers->grip};
        const int values[] = {powers->speedvalue, powers->accelvalue, powers->brakevalue, powers->gripvalue};
        for (std::size_t i = 0; i < 4; ++i) {
            // A list with fewer than four entries just leaves the missing bars or numbers out.
            if (sb::Image* bar = at(imgsproperty, i)) bar->setFillAmount(fills[i]);
            if (sb::Text* number = at(Txtproperty, i)) number->setText(std::to_string(values[i]));
        }
    } else if (bike) {
        sb::Log::error(fmt::format("Garage bike {} ('{}') carries no VehiclePowers; its bars are left as they were", index, bike->name()));
    }

    // The two indices move together: buying looks up the price by vehicleNumber but writes the key
    // by currentVehicle, so a difference would charge for one bike and open another.
    currentVehicle = index;
    vehicleNumber = index;
    if (bike) sb::rotateTo(*bike, {0, turnDegrees, 0}, kTurnSeconds);

    // Comes after the index change so that the look belongs to the new bike.
    if (IsBought(vehicleNumber))
        ShowUnlockedLook();
    else
        ShowLockedLook(PriceOf(vehicleNumber));
}

void VehicleSelectionHandler::BuySingleVehicleBtn() {
    AudioManagerMM::PlayClickSound();
    // Bike 0 is always open and its key is never written. Stepping back to it shows the locked
    // look for the rest of that frame (the per-frame step hides the buy button), so a press in
    // that same frame reaches here: it buys nothing.
    if (vehicleNumber == 0 || currentVehicle == 0) return;
    int price = PriceOf(vehicleNumber);
    int balance = PrefsHandler::CoinsEarned();
    if (balance < price) {
        // The dialog must be switched on before KeepUnlockDialog, which returns at once for a
        // hidden one. Calling it here fills in the text now instead of at the next onStep.
        show(unlockVehicleDialog, true);
        SideBannerAds::ShowOnInstance();
        KeepUnlockDialog();
        return;
    }
    // The balance is at least the price here, so it cannot go below zero: 5000 coins less a price
    // of 3000 stores 2000.
    balance -= price;
    PrefsHandler::setCoinsEarned(balance);
    setText(coinsTxt, std::to_string(balance));
    ShowUnlockedLook();
    AudioManagerMM::PlayUnlockSound();
    // This key is what IsBought reads, so from here on the bike counts as open whenever it is
    // stepped to.
    world().prefs().setInt(bikeKey(currentVehicle), 1);
}

void VehicleSelectionHandler::SelectedVehicle() {
    AudioManagerMM::PlayClickSound();
    // Stores the index last set by StepTo, or the scene's starting value if the player has not
    // browsed.
    PrefsHandler::setVehicleSelected(currentVehicle);
}

void VehicleSelectionHandler::OKUnlockDialogBtn() {
    AudioManagerMM::PlayClickSound();
    CloseUnlockDialog();
}

void VehicleSelectionHandler::describe(sb::Describe<VehicleSelectionHandler>& d) {
    d.field("vehiclesArray", &VehicleSelectionHandler::vehiclesArray)
        .field("vehiclesPrice", &VehicleSelectionHandler::vehiclesPrice)
        .field("nextVehicleBtn", &VehicleSelectionHandler::nextVehicleBtn)
        .field("prevVehicleBtn", &VehicleSelectionHandler::prevVehicleBtn)
        .field("buyBtn", &VehicleSelectionHandler::buyBtn)
        .field("playBtn", &VehicleSelectionHandler::playBtn)
        .field("lockImg", &VehicleSelectionHandler::lockImg)
        .field("vehiclePriceTxt", &VehicleSelectionHandler::vehiclePriceTxt)
        .field("coinsTxt", &VehicleSelectionHandler::coinsTxt)
        .field("unlockVehicleDialog", &VehicleSelectionHandler::unlockVehicleDialog)
        .field("imgsproperty", &VehicleSelectionHandler::imgsproperty)
        .field("Txtproperty", &VehicleSelectionHandler::Txtproperty)
        .field("vehicleNumber", &VehicleSelectionHandler::vehicleNumber)
        .field("currentVehicle", &VehicleSelectionHandler::currentVehicle)
        .field("priceCoin", &VehicleSelectionHandler::priceCoin)
        .field("unlockDialogTxt", &VehicleSelectionHandler::unlockDialogTxt);
    d.op("PurchasedVehicle", &VehicleSelectionHandler::PurchasedVehicle)
        .op("NextVehicleBtn", &VehicleSelectionHandler::NextVehicleBtn)
        .op("PreviousVehicleBtn", &VehicleSelectionHandler::PreviousVehicleBtn)
        .op("BuySingleVehicleBtn", &VehicleSelectionHandler::BuySingleVehicleBtn)
        .op("SelectedVehicle", &VehicleSelectionHandler::SelectedVehicle)
        .op("OKUnlockDialogBtn", &VehicleSelectionHandler::OKUnlockDialogBtn);
}
