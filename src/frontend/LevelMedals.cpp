/*
 * Refreshes the medal badges of the level list on each enable, taking the medals from the ride
 * records and the open levels from the preferences.
 */
#include "frontend/LevelMedals.h"

#include <algorithm>

#include "shared/PrefsHandler.h"
#include "shared/RideRecords.h"
#include "shared/Showing.h"

void LevelMedals::onEnable() {
    auto* records = world().service<game::RideRecords>();
    if (!records) sb::Log::info("LevelMedals: no ride records in this run; no medals shown");
    const int open = PrefsHandler::UnlockedLevel();
    for (std::size_t i = 0; i < medalBadges.size(); ++i) {
        const int level = static_cast<int>(i);
        // With 3 levels open, only indices 0, 1 and 2 are looked up.
        const game::Medal medal = records && level < open ? records->bestMedal(level) : game::Medal::None;
        game::show(medalBadges[i], medal != game::Medal::None);
        // The text list may be shorter than the badges or hold unset entries.
        if (i < medalTexts.size() && medalTexts[i]) {
            medalTexts[i]->setText(game::medalName(medal));
            medalTexts[i]->color = game::medalColour(medal);
        }
    }
}

void LevelMedals::describe(sb::Describe<LevelMedals>& d) {
    d.field("medalBadges", &LevelMedals::medalBadges).field("medalTexts", &LevelMedals::medalTexts);
}
