#pragma once
// Which ghost rides along, as the preference store keeps it: the key "stuntbike.ghost", 0 for
// none, 1 or absent for the player's own best run, 2 for the world best's (from the board,
// when one is set; docs/board.md). Every reader and writer of the key goes through here.

#include "platform/core/preference_store.h"

namespace game {

enum class GhostChoice { Off = 0, MyBest = 1, WorldBest = 2 };

struct GhostSettings {
    static inline const char* const shownKey = "stuntbike.ghost";

    // A value this build does not know reads as the player's own best.
    static GhostChoice choice(const sb::PreferenceStore& prefs) {
        int v = prefs.getInt(shownKey, 1);
        return v == 0 ? GhostChoice::Off : v == 2 ? GhostChoice::WorldBest : GhostChoice::MyBest;
    }
    static void setChoice(sb::PreferenceStore& prefs, GhostChoice choice) { prefs.setInt(shownKey, int(choice)); }

    static bool shown(const sb::PreferenceStore& prefs) { return choice(prefs) != GhostChoice::Off; }
    static void setShown(sb::PreferenceStore& prefs, bool shown) { setChoice(prefs, shown ? GhostChoice::MyBest : GhostChoice::Off); }
};

}  // namespace game
