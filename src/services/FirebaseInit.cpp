#include "services/FirebaseInit.h"

void FirebaseInit::describe(sb::Describe<FirebaseInit>& d) {
    d.staticField("adShow_openApp", &adShow_openApp)
        .staticField("adShow_backToMM", &adShow_backToMM)
        .staticField("adShow_banner", &adShow_banner)
        .staticField("adShow_exit", &adShow_exit)
        .staticField("adShow_pause", &adShow_pause)
        .staticField("adShow_levelComplete", &adShow_levelComplete)
        .staticField("adShow_levelFail", &adShow_levelFail)
        .staticField("adShow_levelSelection", &adShow_levelSelection)
        .staticField("adShow_loadingScreen", &adShow_loadingScreen)
        .staticField("adShow_modeSelection", &adShow_modeSelection)
        .staticField("adShow_mrecBanner", &adShow_mrecBanner)
        .staticField("adShow_vehicleSelection", &adShow_vehicleSelection)
        .staticField("adShow_rewardedVideo", &adShow_rewardedVideo);
}

SB_REGISTER_TYPE(FirebaseInit);
