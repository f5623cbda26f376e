#pragma once
// The main menu's controller: moves between the scene's panels (home, garage, level list,
// settings, exit confirmation, privacy notice), shows the coin balance every frame, pays coins
// for a rewarded video, opens the store and privacy links, rotates the home menu's picture,
// and places the banner and interstitial requests that go with menu navigation.

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class MainMenuHandler : public sb::Behaviour {
    SB_COMPONENT(MainMenuHandler)
public:
    sb::ObjectRef mainMenuPanel;
    sb::ObjectRef vehicleSelectionPanel;  // shown and hidden together with the 3D stage
    sb::ObjectRef vehicleSelection3DPanel;
    sb::ObjectRef levelSelectionPanel;
    sb::ObjectRef exitPanel;
    sb::ObjectRef SettingPanel;
    sb::ObjectRef privacyPanel;
    sb::Ref<sb::Text> coinsTxt;
    sb::Ref<sb::Text> coinsTxt2;
    sb::ObjectRef ads;               // carries the image that shows the rotating picture
    std::vector<sb::Sprite> adsimg;  // the pictures it rotates through
    int Randomvalue = 0;             // index of the picture last chosen

    static constexpr int kVideoCoins = 500;

    void onWake() override;
    void onStart() override;
    void onStep() override;

    void StartBtnMMP();
    void GarageBtnClicked();
    void PlayBtnVSP();
    void BackBtnVSP();
    void BackBtnLSP();
    void SettingActive();
    void ExitBtnMMP();
    void YesBtnExitPanel();
    void NotNowBtnExitPanel();
    void MoreGamesBtnMMP();
    void RateUsBtnMMP();
    void PrivacyPolicy();
    void PrivacyBtn();
    void PrivacyBtnExit();
    void WatchVideoToGetCoins();

    void AdsCallAfterOneSec();
    void RandomChange();
    // The rewarded video's completion: whether it was watched to the end, and who served it.
    void CompleteMethod(bool completed, const std::string& advertiser);

    static void describe(sb::Describe<MainMenuHandler>& d);

private:
    void ShowGarage(bool shown);
    void StartPictureRotation();
    void ShowTopRightBanner();
    void OpenLink(const std::string& link, const char* what);
};
