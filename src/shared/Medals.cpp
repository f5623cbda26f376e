/*
 * Decides which medal a ride earns and how it is named and coloured. medalTimesOf() cuts one
 * level's limits out of the flat list, and medalFor() tests them from the hardest medal down.
 */
#include "shared/Medals.h"

namespace game {

const char* medalName(Medal m) {
    switch (m) {
        case Medal::None:
            return "";
        case Medal::Bronze:
            return "Bronze";
        case Medal::Silver:
            return "Silver";
        case Medal::Gold:
            return "Gold";
        case Medal::Platinum:
            return "Platinum";
    }
    return "";
}

sb::Color medalColour(Medal m) {
    switch (m) {
        case Medal::None:
            // Falls through to the grey at the end, which also serves a value outside the enum.
            break;
        // Strong enough to read on the light result panels and the dark level tiles alike.
        case Medal::Bronze:
            return {0.78f, 0.45f, 0.20f, 1};
        case Medal::Silver:
            return {0.55f, 0.61f, 0.70f, 1};
        case Medal::Gold:
            return {0.93f, 0.68f, 0.05f, 1};
        case Medal::Platinum:
            return {0.16f, 0.66f, 0.76f, 1};
    }
    return {0.54f, 0.58f, 0.65f, 1};
}

Medal medalFor(bool finished, double seconds, int falls, const MedalTimes& times) {
    if (!finished) return Medal::None;
    if (!times.valid()) return Medal::Bronze;
    // With limits of 40, 35 and 30 seconds, a ride of 29 with one fall misses platinum here but
    // passes the gold test next.
    if (seconds <= times.platinum && falls == 0) return Medal::Platinum;
    if (seconds <= times.gold) return Medal::Gold;
    if (seconds <= times.silver) return Medal::Silver;
    return Medal::Bronze;
}

MedalTimes medalTimesOf(const std::vector<float>& flat, int level) {
    const std::size_t at = static_cast<std::size_t>(level) * 3;
    // Level 2 reads entries 6 to 8, so the list must hold at least 9.
    if (level < 0 || at + 3 > flat.size()) return {};
    MedalTimes t{flat[at], flat[at + 1], flat[at + 2]};
    return t.valid() ? t : MedalTimes{};
}

}  // namespace game
