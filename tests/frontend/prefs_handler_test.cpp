/*
 * Checks that the PrefsHandler accessors and direct reads of the preference store meet at the same
 * keys, in both directions.
 */
#include <gtest/gtest.h>

#include "shared/PrefsHandler.h"

using namespace sb;

TEST(PrefsHandler, AccessorsAndDirectReadsAddressTheSameEntries) {
    // The accessors are static and take no world, yet they reach this one's store, so it must
    // exist before the first call.
    World world;
    PreferenceStore& prefs = world.prefs();
    // Absent: the accessor's default of 1 for the open-level count, 0 everywhere else.
    EXPECT_EQ(PrefsHandler::UnlockedLevel(), 1);
    // The accessor's default of 1 is not written back: a direct read still finds nothing and gives
    // 0.
    EXPECT_EQ(prefs.getInt("UnlockedLevel"), 0);
    EXPECT_EQ(PrefsHandler::CoinsEarned(), 0);
    EXPECT_EQ(PrefsHandler::SelectedLevel(), 0);
    EXPECT_EQ(PrefsHandler::VehicleSelected(), 0);

    PrefsHandler::setCoinsEarned(250);
    PrefsHandler::setSelectedLevel(19);
    PrefsHandler::setUnlockedLevel(21);  // stored unchanged: no clamping here
    PrefsHandler::setVehicleSelected(5);
    EXPECT_EQ(prefs.getInt("Coins"), 250);
    EXPECT_EQ(prefs.getInt("SelectedLevel"), 19);
    EXPECT_EQ(prefs.getInt("UnlockedLevel"), 21);
    EXPECT_EQ(prefs.getInt("SelectedVehicle"), 5);

    prefs.setInt("Coins", 7);
    EXPECT_EQ(PrefsHandler::CoinsEarned(), 7);
    prefs.setInt("coins", 999);  // another key entirely
    EXPECT_EQ(PrefsHandler::CoinsEarned(), 7);
    EXPECT_EQ(PrefsHandler::coins, "Coins");
    EXPECT_EQ(PrefsHandler::unlockedLevel, "UnlockedLevel");
}
