#pragma once
// The player's sound and music switches of the menu's settings, as the preference store keeps
// them: "SoundVal" and "MusicVal", 1 for off, 0 or absent for on. Every reader and writer of
// those keys goes through here.

#include "platform/core/preference_store.h"

namespace game {

struct SoundSettings {
    static inline const char* const soundKey = "SoundVal";
    static inline const char* const musicKey = "MusicVal";

    static bool soundOff(const sb::PreferenceStore& prefs) { return prefs.getInt(soundKey, 0) == 1; }
    static bool musicOff(const sb::PreferenceStore& prefs) { return prefs.getInt(musicKey, 0) == 1; }
    static void setSoundOff(sb::PreferenceStore& prefs, bool off) { prefs.setInt(soundKey, off ? 1 : 0); }
    static void setMusicOff(sb::PreferenceStore& prefs, bool off) { prefs.setInt(musicKey, off ? 1 : 0); }
};

}  // namespace game
