/*
 * Drives the garage of the menu scene through button presses and simulated frames, then compares
 * what is on screen with what the preference store holds. A test normally writes coins and unlock
 * keys first, shows the garage, steps to a bike with the arrows and reads back texts, buttons and
 * keys. Some effects are checked straight after a press and others after one more frame, so the
 * position of the frame calls is part of what is tested. The fixture's handler pointer belongs to
 * the scene loaded in SetUp, and loading the scene again calls for a new lookup.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frontend_scenes.h"
#include "platform/tween/tween.h"
#include "shared/PrefsHandler.h"

using namespace sb;
using namespace fetest;

namespace {

class GarageTest : public FrontEndTest {
protected:
    void SetUp() override {
        registerScenes(buildMenuParts);
        open("MainMenu");
        // This lookup runs before showGarage has switched the panels on, and it stops the test at
        // once if nothing is found, because later tests use the pointer without checking it.
        garage = world.findFirst<VehicleSelectionHandler>(true);
        ASSERT_NE(garage, nullptr);
    }
    // Switches both panels together and runs one frame, so callers look at a garage that has had a
    // frame in its new state. Preferences meant to be seen on opening are set before the call.
    void showGarage(bool on = true) {
        must(world, "VehicleSelectionPanel").setSwitchedOn(on);
        must(world, "VehicleSelection3DPanel").setSwitchedOn(on);
        world.frame(kStep);
    }
    // The garage controls show the bike as open (true) or to be bought (false); both looks
    // are checked whole.
    void expectLook(bool unlocked, const std::string& price) {
        EXPECT_EQ(textOf(world, "PriceText"), price);
        EXPECT_EQ(shown(world, "PriceCoin"), !unlocked);  // no coin beside OWNED
        EXPECT_EQ(shown(world, "PlayButton"), unlocked);
        EXPECT_EQ(shown(world, "BuyButton"), !unlocked);
        EXPECT_EQ(must(world, "GarageLock").findComponent<Image>()->enabled(), !unlocked);
        EXPECT_TRUE(shown(world, "GarageLock"));  // the lock's object stays active
    }
    // Gives the index of the bike on the stage, or -1 when none is shown. The loop goes on after a
    // hit so that a second visible bike fails the test instead of going unnoticed.
    int displayed() {
        int found = -1;
        for (int i = 0; i < kBikes; ++i)
            if (shown(world, "Bike" + std::to_string(i))) {
                EXPECT_EQ(found, -1) << "two bikes on the stage";
                found = i;
            }
        return found;
    }
    // Makes all presses before the single frame, so next(2) from bike 0 reaches bike 2 only if a
    // press moves the selection at once.
    void next(int times = 1) {
        for (int i = 0; i < times; ++i) EXPECT_TRUE(press(world, "NextArrow"));
        world.frame(kStep);
    }
    PreferenceStore& prefs() { return world.prefs(); }
    VehicleSelectionHandler* garage = nullptr;
};

TEST_F(GarageTest, ShowsTheBalanceAndBikeZeroOpenWhateverTheStoreHolds) {
    prefs().setInt("Coins", 750);
    // A stored 0 marks bike 0 as locked, yet it has to come up open.
    prefs().setInt("UnlockSingleVehicle0", 0);
    showGarage();
    EXPECT_EQ(textOf(world, "GarageCoins"), "750");
    EXPECT_EQ(displayed(), 0);
    EXPECT_TRUE(shown(world, "PlayButton"));
    EXPECT_FALSE(shown(world, "BuyButton"));
    // Even when something shows the buy button, the next frame puts bike 0 back to open.
    must(world, "BuyButton").setSwitchedOn(true);
    must(world, "PlayButton").setSwitchedOn(false);
    must(world, "GarageLock").findComponent<Image>()->setEnabled(true);
    world.frame(kStep);
    expectLook(true, "OWNED");
    EXPECT_FALSE(buttonOf(world, "PrevArrow").interactable);
    EXPECT_TRUE(buttonOf(world, "NextArrow").interactable);
}

TEST_F(GarageTest, SteppingShowsTheNextBikeWithItsBarsPriceAndTurn) {
    showGarage();
    // Gives the bike something to turn back from; starting at rest, the final angle would prove
    // nothing.
    must(world, "Bike1").transform().setLocalAnglesDegrees({0, 40, 0});
    // Silenced first, so that a playing sound after the press can only come from the press.
    AudioManagerMM::Instance()->wooshSound->stop();
    EXPECT_TRUE(press(world, "NextArrow"));
    EXPECT_TRUE(AudioManagerMM::Instance()->wooshSound->isPlaying());
    EXPECT_EQ(displayed(), 1);
    EXPECT_EQ(garage->vehicleNumber, 1);
    EXPECT_EQ(garage->currentVehicle, 1);
    const char* bars[] = {"SpeedBar", "AccelBar", "BrakeBar", "GripBar"};
    const float fills[] = {0.4f, 0.2f, 0.3f, 0.1f};
    const char* numbers[] = {"SpeedNumber", "AccelNumber", "BrakeNumber", "GripNumber"};
    const char* values[] = {"101", "201", "301", "401"};
    // Bars and numbers are read before any frame has run, so the step itself must have filled them
    // in.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(must(world, bars[i]).findComponent<Image>()->fillAmount, fills[i]);
        EXPECT_EQ(textOf(world, numbers[i]), values[i]);
    }
    world.frame(kStep);
    expectLook(false, "500");
    EXPECT_TRUE(buttonOf(world, "PrevArrow").interactable);

    // (0, -720, 0) is the resting orientation: the bike turns back the 40 degrees in 0.3 s.
    SceneObject& bike = must(world, "Bike1");
    EXPECT_TRUE(isTweening(bike));
    world.advance(0.35);
    EXPECT_FALSE(isTweening(bike));
    // A rotation by an angle has w = cos(angle / 2): two full turns give a magnitude of 1, while
    // the starting 40 degrees give about 0.94. The sign is dropped because a quaternion and its
    // negative are the same rotation.
    EXPECT_NEAR(std::abs(bike.transform().localRotation().w), 1.0f, 1e-6f);
}

TEST_F(GarageTest, TheArrowsStopAtBothEnds) {
    showGarage();
    EXPECT_FALSE(press(world, "PrevArrow"));
    garage->PreviousVehicleBtn();  // refused even when called directly
    EXPECT_EQ(garage->vehicleNumber, 0);
    // From bike 0, kBikes - 1 steps land on the last bike, where the next arrow has to go dead.
    next(kBikes - 1);
    EXPECT_EQ(displayed(), kBikes - 1);
    EXPECT_FALSE(buttonOf(world, "NextArrow").interactable);
    garage->NextVehicleBtn();
    EXPECT_EQ(garage->vehicleNumber, kBikes - 1);
    EXPECT_TRUE(press(world, "PrevArrow"));
    EXPECT_EQ(displayed(), kBikes - 2);
}

TEST_F(GarageTest, BuyingWithExactlyEnoughCoinsOpensTheBikeAndEmptiesTheBalance) {
    // Exactly the price of bike 1, so 500 - 500 leaves 0 and the comparison with the price must
    // accept equality.
    prefs().setInt("Coins", 500);
    showGarage();
    next();
    AudioManagerMM::Instance()->unlockBikeSound->stop();
    EXPECT_TRUE(press(world, "BuyButton"));
    EXPECT_EQ(prefs().getInt("Coins"), 0);
    EXPECT_EQ(prefs().getInt("UnlockSingleVehicle1"), 1);
    EXPECT_EQ(textOf(world, "GarageCoins"), "0");
    EXPECT_TRUE(AudioManagerMM::Instance()->unlockBikeSound->isPlaying());
    world.frame(kStep);
    expectLook(true, "OWNED");
    EXPECT_FALSE(shown(world, "UnlockVehicleDialog"));

    EXPECT_TRUE(press(world, "PlayButton"));
    EXPECT_EQ(PrefsHandler::VehicleSelected(), 1);
}

TEST_F(GarageTest, TooFewCoinsOpenTheDialogWithTheMediumRectangleAndStoreNothing) {
    // One coin below the price of 500, the closest balance that must be refused.
    prefs().setInt("Coins", 499);
    showGarage();
    next();
    // Counted beforehand, so the last view in the list is known to be the one this dialog brought
    // up.
    std::size_t views = services.network->views.size();
    EXPECT_TRUE(press(world, "BuyButton"));
    EXPECT_TRUE(shown(world, "UnlockVehicleDialog"));
    ASSERT_EQ(services.network->views.size(), views + 1);
    EXPECT_TRUE(services.network->views.back()->visible);
    EXPECT_EQ(prefs().getInt("Coins"), 499);
    EXPECT_FALSE(prefs().hasKey("UnlockSingleVehicle1"));
    world.frame(kStep);
    expectLook(false, "500");

    EXPECT_TRUE(press(world, "UnlockDialogOK"));
    EXPECT_FALSE(shown(world, "UnlockVehicleDialog"));
    // Closing hides the rectangle but leaves its view in the list, which is why it can still be
    // inspected.
    EXPECT_FALSE(services.network->views.back()->visible);
}

TEST_F(GarageTest, TheNotEnoughCoinsDialogSaysThePriceAndBalanceAndClosesOnceTheyAreEnough) {
    prefs().setInt("Coins", 120);
    showGarage();
    next();
    EXPECT_TRUE(press(world, "BuyButton"));
    EXPECT_TRUE(shown(world, "UnlockVehicleDialog"));
    EXPECT_EQ(textOf(world, "PriceAndBalance"), "It costs 500 coins; you have 120.");
    // Coins come in while it is up (a rewarded video pays through the menu): it follows them,
    // and once they reach the price it closes with its medium rectangle.
    prefs().setInt("Coins", 499);
    world.frame(kStep);
    EXPECT_EQ(textOf(world, "PriceAndBalance"), "It costs 500 coins; you have 499.");
    EXPECT_TRUE(services.network->views.back()->visible);
    prefs().setInt("Coins", 620);
    world.frame(kStep);
    EXPECT_FALSE(shown(world, "UnlockVehicleDialog"));
    EXPECT_FALSE(services.network->views.back()->visible);
    expectLook(false, "500");
    EXPECT_EQ(prefs().getInt("Coins"), 620);  // closing buys nothing: BUY does
    EXPECT_TRUE(press(world, "BuyButton"));
    // 620 - 500 = 120: the price is taken once, by this press.
    EXPECT_EQ(prefs().getInt("Coins"), 120);
}

TEST_F(GarageTest, BuyInTheFrameOfSteppingBackToBikeZeroBuysNothing) {
    // Enough for bike 1 at 500, so an unchanged balance cannot be put down to a lack of coins.
    prefs().setInt("Coins", 700);
    showGarage();
    next();
    // Both presses in one frame: the step back shows bike 0 open at once (OWNED), so its buy
    // button is gone before the press; called directly, buying it still buys nothing.
    EXPECT_TRUE(press(world, "PrevArrow"));
    EXPECT_FALSE(press(world, "BuyButton"));
    garage->BuySingleVehicleBtn();
    EXPECT_FALSE(prefs().hasKey("UnlockSingleVehicle0"));
    EXPECT_EQ(prefs().getInt("Coins"), 700);
    world.frame(kStep);
    EXPECT_TRUE(shown(world, "PlayButton"));
    EXPECT_FALSE(shown(world, "BuyButton"));
}

TEST_F(GarageTest, OnlyTheExactBikeKeyOpensABike) {
    prefs().setInt("UnlockSingleVehicle2", 1);
    // The extra zero makes this a different key from the one for bike 3, which therefore stays
    // locked at 2000.
    prefs().setInt("UnlockSingleVehicle03", 1);
    showGarage();
    next(2);
    expectLook(true, "OWNED");
    next();
    expectLook(false, "2000");
}

TEST_F(GarageTest, LeavingAndComingBackKeepsTheLockedBikeOnDisplay) {
    prefs().setInt("Coins", 1500);
    showGarage();
    next(2);
    EXPECT_TRUE(press(world, "BuyButton"));
    next();
    expectLook(false, "2000");
    // Hiding the panels does not reload the scene, so the handler keeps bike 3 as its current one.
    showGarage(false);
    prefs().setInt("Coins", 40);  // spent or earned elsewhere meanwhile
    showGarage();
    EXPECT_EQ(displayed(), 3);
    EXPECT_EQ(textOf(world, "GarageCoins"), "40");
    expectLook(false, "2000");

    // Back on the bought bike, the choice is stored only through the play button.
    EXPECT_TRUE(press(world, "PrevArrow"));
    world.frame(kStep);
    expectLook(true, "OWNED");
    EXPECT_EQ(PrefsHandler::VehicleSelected(), 0);
    EXPECT_TRUE(press(world, "PlayButton"));
    EXPECT_EQ(PrefsHandler::VehicleSelected(), 2);
}

TEST_F(GarageTest, ANewVisitToTheSceneStartsOnBikeZero) {
    // The stored choice differs from 0 to show that the garage does not open on it.
    PrefsHandler::setVehicleSelected(2);
    showGarage();
    next(2);
    open("MainMenu");
    showGarage();
    EXPECT_EQ(displayed(), 0);
    // Looked up again because the fixture's pointer refers to the scene that was loaded before.
    EXPECT_EQ(world.findFirst<VehicleSelectionHandler>()->vehicleNumber, 0);
}

}  // namespace
