#pragma once
// Medals for a finished level: bronze for finishing, silver, gold and platinum for finishing
// within the level's times (platinum only without a fall). The times come with the course
// data (content/courses/medal_times.json, made from the bots' measured rides).

#include <string>
#include <vector>

#include "platform/core/values.h"

namespace game {

enum class Medal { None = 0, Bronze = 1, Silver = 2, Gold = 3, Platinum = 4 };

// "", "Bronze", "Silver", "Gold", "Platinum"
const char* medalName(Medal m);
// The colour a medal is shown in; grey for none.
sb::Color medalColour(Medal m);

// The slowest finish times (game seconds) that still win each medal above bronze.
struct MedalTimes {
    double silver = 0, gold = 0, platinum = 0;
    bool valid() const { return platinum > 0 && platinum < gold && gold < silver; }
};

Medal medalFor(bool finished, double seconds, int falls, const MedalTimes& times);

// The times of a level out of a scene's flat list (silver, gold, platinum for level 0, then
// level 1, ...); none (every finish is bronze) when the list has no valid entry for it.
MedalTimes medalTimesOf(const std::vector<float>& flat, int level);

}  // namespace game
