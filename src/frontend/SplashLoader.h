#pragma once
// The splash screen: nine seconds after it starts it prepares the main menu with a held-back
// load, tries the app-open ad once the load is nearly complete (again every half second until
// one has loaded), offers the tap-to-continue button a second after that point, and switches
// to the menu when the player taps.

#include <memory>
#include <string>

#include "platform/core/engine.h"

class SplashLoader : public sb::Behaviour {
    SB_COMPONENT(SplashLoader)
public:
    std::shared_ptr<sb::SceneLoad> asyncOperation;  // the pending held-back load; none before it starts
    sb::ObjectRef tapToContinueBtn;                 // hidden in the scene until TapButtonShow
    bool appopen = false;                           // the app-open step has been scheduled
    std::string sceneName;

    void onStart() override;

    void GameStart();
    void LoadScene(std::string name);
    void TapButtonShow();
    void TabToContinue();
    void ShowAppOpeneAds();

    static void describe(sb::Describe<SplashLoader>& d);

private:
    sb::Routine LoadAsynchronously();
};
