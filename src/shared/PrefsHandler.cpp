/*
 * Reads and writes the player's progress entries in the current world's preference store, with a
 * default for each absent entry.
 */
#include "shared/PrefsHandler.h"

namespace {
// Looked up at each call and never kept, so the accessors follow a change of the current world.
sb::PreferenceStore& store() { return sb::World::current().prefs(); }
}  // namespace

int PrefsHandler::CoinsEarned() { return store().getInt(coins, 0); }
// Stored as given; payCoins clamps the balance before it comes here.
void PrefsHandler::setCoinsEarned(int value) { store().setInt(coins, value); }
int PrefsHandler::SelectedLevel() { return store().getInt(selectedLevel, 0); }
void PrefsHandler::setSelectedLevel(int value) { store().setInt(selectedLevel, value); }
int PrefsHandler::UnlockedLevel() { return store().getInt(unlockedLevel, 1); }
void PrefsHandler::setUnlockedLevel(int value) { store().setInt(unlockedLevel, value); }
int PrefsHandler::VehicleSelected() { return store().getInt(selectedVehicle, 0); }
void PrefsHandler::setVehicleSelected(int value) { store().setInt(selectedVehicle, value); }
