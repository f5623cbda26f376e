// The soak's check of the saved game: each value the game's screens could not have stored is
// named, and a saved game they could have stored passes.
#include <gtest/gtest.h>

#include "monkey/monkey.h"
#include "platform/core/preference_store.h"

namespace {

struct Case {
    const char* key;
    int value;
    bool riderFlow;
    const char* broken;  // the start of the rule's message, or null when the value is allowed
};

TEST(SavedGameRules, NameEachValueTheScreensCouldNotHaveStored) {
    const Case cases[] = {
        {"Coins", 0, false, nullptr},
        {"Coins", -1, false, "Coins is -1"},
        {"UnlockedLevel", 20, false, nullptr},
        {"UnlockedLevel", 21, false, "UnlockedLevel is 21, not 1 to 20"},
        {"UnlockedLevel", 21, true, nullptr},
        {"UnlockedLevel", 22, true, "UnlockedLevel is 22, not 1 to 21"},
        {"UnlockedLevel", 0, false, "UnlockedLevel is 0"},
        {"SelectedLevel", 19, false, nullptr},
        {"SelectedLevel", 20, false, "SelectedLevel is 20, not 0 to 19"},
        {"SelectedLevel", -1, false, "SelectedLevel is -1"},
        {"SelectedVehicle", 2, false, nullptr},
        {"SelectedVehicle", 3, false, "SelectedVehicle is 3, not 0 to 2"},
        {"UnlockSingleVehicle1", 1, false, nullptr},
        {"UnlockSingleVehicle0", 1, false, "UnlockSingleVehicle0 was written"},
    };
    for (const Case& c : cases) {
        sb::MemoryPreferenceStore prefs;
        prefs.setInt(c.key, c.value);
        auto broken = reliability::savedGameBreak(prefs, {20, 3, c.riderFlow});
        if (!c.broken)
            EXPECT_FALSE(broken) << c.key << " " << c.value << ": " << broken.value_or("");
        else
            EXPECT_EQ(broken.value_or("").rfind(c.broken, 0), 0u) << c.key << " " << c.value << ": " << broken.value_or("(passed)");
    }
}

}  // namespace
