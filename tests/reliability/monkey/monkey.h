#pragma once
// Random play through the QA script runner: each step picks one thing a player (or the world
// around the game) could do now, among what is on screen, and plays it as script lines. After
// each step the saved game is checked against what the game's own screens can store.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "qa/script/script_runner.h"

namespace reliability {

// Ranges a saved game stays in, from the content's own counts.
struct SavedGameRules {
    int levels = 20;         // levels 1..levels can be open
    int bikes = 1;           // SelectedVehicle 0..bikes-1
    bool riderFlow = false;  // the rider-trigger flow opens one past the last level when it is won
};

// The first rule the saved game breaks, or nothing.
std::optional<std::string> savedGameBreak(sb::PreferenceStore& prefs, const SavedGameRules& rules);

class Monkey {
public:
    // A patient monkey mostly lets a ride run (for the riding bot to finish it).
    Monkey(sb::World& world, std::uint64_t seed, bool patientRides = false);

    // The script lines of the next step, picked from what the world shows now.
    std::string nextStep();

private:
    std::string tapSomething();
    std::string keySomething();
    std::string clickSomewhere();
    std::string rideSomehow();
    std::string serviceEvent();
    std::string sceneSwitch();

    sb::World& world_;
    sb::Random random_;
    bool patientRides_;
};

// The script-runner selector of an object: its path under its root object.
std::string pathSelector(const sb::SceneObject& object);

}  // namespace reliability
