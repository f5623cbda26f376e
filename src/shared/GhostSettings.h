#pragma once
// Whether the ghost of the best run rides along, as the preference store keeps it: the key
// "stuntbike.ghost", 0 for hidden, 1 or absent for shown. Every reader and writer of the key
// goes through here.

#include "platform/core/preference_store.h"

namespace game {

struct GhostSettings {
    static inline const char* const shownKey = "stuntbike.ghost";

    static bool shown(const sb::PreferenceStore& prefs) { return prefs.getInt(shownKey, 1) != 0; }
    static void setShown(sb::PreferenceStore& prefs, bool shown) { prefs.setInt(shownKey, shown ? 1 : 0); }
};

}  // namespace game
