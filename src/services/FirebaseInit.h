#pragma once
// Start-up of the app-services client and the ad placement switches it sets from the
// remote configuration. The switches are process-wide: all on until the first reading,
// and no scene load resets them.

#include "platform/core/engine.h"

class FirebaseInit : public sb::Behaviour {
    SB_COMPONENT(FirebaseInit)
public:
    static inline bool adShow_openApp = true;
    static inline bool adShow_backToMM = true;
    static inline bool adShow_banner = true;
    static inline bool adShow_exit = true;
    static inline bool adShow_pause = true;
    static inline bool adShow_levelComplete = true;
    static inline bool adShow_levelFail = true;
    static inline bool adShow_levelSelection = true;
    static inline bool adShow_loadingScreen = true;
    static inline bool adShow_modeSelection = true;  // nothing sets it
    static inline bool adShow_mrecBanner = true;
    static inline bool adShow_vehicleSelection = true;
    static inline bool adShow_rewardedVideo = true;

    static void describe(sb::Describe<FirebaseInit>& d);
};
