#pragma once
// Typed access to the four most used entries of the preference store. Everything is
// static: no instance is needed, and each call reads or writes the store itself.

#include <string>

#include "platform/core/engine.h"

class PrefsHandler : public sb::Behaviour {
    SB_COMPONENT(PrefsHandler)
public:
    static inline const std::string selectedLevel = "SelectedLevel";
    static inline const std::string unlockedLevel = "UnlockedLevel";
    static inline const std::string selectedVehicle = "SelectedVehicle";
    static inline const std::string coins = "Coins";

    static int CoinsEarned();
    static void setCoinsEarned(int value);
    static int SelectedLevel();
    static void setSelectedLevel(int value);
    // Through this accessor an absent count reads as 1 (the first level is always open);
    // a direct read of the key gives 0.
    static int UnlockedLevel();
    static void setUnlockedLevel(int value);
    static int VehicleSelected();
    static void setVehicleSelected(int value);

    static void describe(sb::Describe<PrefsHandler>&) {}
};
