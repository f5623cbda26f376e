/*
 * Drives the main menu scene by switching its panels on and off, with the buttons bound to the
 * methods registered in describe. Waking picks the first panel, starting resets the time scale and
 * schedules the first banner request, and each step rewrites the coin texts. Coming back from the
 * garage or the level list also starts a repeating picture change. Ads and links are optional
 * throughout: where a service, setting or scene object is lacking, the step is skipped, mostly
 * with a log line.
 */
#include "frontend/MainMenuHandler.h"

#include "frontend/AudioManagerMM.h"
#include "level/GameplayController.h"
#include "platform/ads/ad_mediation.h"
#include "platform/appservices/app_settings.h"
#include "platform/ui/toast.h"
#include "services/AdsBlackImage.h"
#include "services/FirebaseInit.h"
#include "services/RewardedVideo.h"
#include "services/SideBannerAds.h"
#include "shared/Coins.h"
#include "shared/PrefsHandler.h"
#include "shared/Showing.h"

using game::show;

namespace {
constexpr double kBannerDelay = 1;
constexpr double kPicturePeriod = 2;
}  // namespace

// Before any start in the scene, so the level list's own enable sees itself shown.
void MainMenuHandler::onWake() {
    // The flag works once: it is cleared as soon as it is used, so a later menu load opens on the
    // main panel unless the flag is set again.
    if (GameplayController::fromGamePlay()) {
        show(levelSelectionPanel, true);
        show(mainMenuPanel, false);
        GameplayController::fromGamePlay() = false;
    } else {
        show(mainMenuPanel, true);
    }
}

void MainMenuHandler::onStart() {
    // The time scale and gameEnd live outside this component, so both are put back here whatever
    // earlier play left in them.
    world().setTimeScale(1);
    GameplayController::gameEnd() = false;
    // Scheduled by name: the text must match the one registered in describe.
    schedule("AdsCallAfterOneSec", kBannerDelay);
}

// Reads the balance anew at each step, so a payment such as the video reward shows up without
// anyone telling the menu.
void MainMenuHandler::onStep() {
    std::string balance = std::to_string(PrefsHandler::CoinsEarned());
    game::setText(coinsTxt, balance);
    game::setText(coinsTxt2, balance);
}

// The garage is two objects, its panel and its 3D part; they are switched together so that neither
// is left on screen alone.
void MainMenuHandler::ShowGarage(bool shown) {
    show(vehicleSelectionPanel, shown);
    show(vehicleSelection3DPanel, shown);
}

void MainMenuHandler::ShowTopRightBanner() {
    if (auto* mediation = world().service<sb::AdMediation>())
        mediation->showBanner(sb::BannerPosition::TOPRIGHT, sb::BannerType::Banner);
    else
        sb::Log::info("No ad mediation package in this run; skipped the banner");
}

void MainMenuHandler::StartBtnMMP() {
    AudioManagerMM::PlayClickSound();
    show(mainMenuPanel, false);
    ShowGarage(true);
    // As every other banner request: a configuration that turns the banner off turns it off here too.
    if (FirebaseInit::adShow_banner()) ShowTopRightBanner();
}

// Opens the garage as StartBtnMMP does, but without asking for a banner.
void MainMenuHandler::GarageBtnClicked() {
    AudioManagerMM::PlayClickSound();
    show(mainMenuPanel, false);
    ShowGarage(true);
}

void MainMenuHandler::PlayBtnVSP() {
    AudioManagerMM::PlayClickSound();
    show(levelSelectionPanel, true);
    ShowGarage(false);
    // Whether an ad is wanted here comes from the configuration flag passed along; the panels have
    // already changed by then.
    AdsBlackImage::ShowAdsOnInstance(false, FirebaseInit::adShow_levelSelection());
}

void MainMenuHandler::BackBtnVSP() {
    AudioManagerMM::PlayClickSound();
    show(mainMenuPanel, true);
    ShowGarage(false);
    StartPictureRotation();
}

// Goes back one stage, to the garage, not to the main menu.
void MainMenuHandler::BackBtnLSP() {
    AudioManagerMM::PlayClickSound();
    ShowGarage(true);
    show(levelSelectionPanel, false);
    StartPictureRotation();
}

// The main menu panel is left on, unlike in the moves to the garage.
void MainMenuHandler::SettingActive() {
    AudioManagerMM::PlayClickSound();
    show(SettingPanel, true);
    SideBannerAds::ShowOnInstance();
}

void MainMenuHandler::ExitBtnMMP() {
    AudioManagerMM::PlayClickSound();
    show(exitPanel, true);
    AdsBlackImage::ShowAdsOnInstance(true, FirebaseInit::adShow_exit());
}

// Every preference write is already committed: quitting loses nothing.
void MainMenuHandler::YesBtnExitPanel() {
    AudioManagerMM::PlayClickSound();
    world().requestQuit();
}

// Hides the side banners as well as the panel, so none stay up once the player is back in the
// menu.
void MainMenuHandler::NotNowBtnExitPanel() {
    AudioManagerMM::PlayClickSound();
    show(exitPanel, false);
    SideBannerAds::HideOnInstance();
}

// The word in what serves only the log line. An empty link counts as not configured and is never
// passed to the link service.
void MainMenuHandler::OpenLink(const std::string& link, const char* what) {
    if (link.empty()) {
        sb::Log::info(std::string("No ") + what + " link in the game's settings; nothing opened");
        return;
    }
    if (!world().links().open(link)) sb::Log::info("The link \"" + link + "\" was not opened");
}

void MainMenuHandler::MoreGamesBtnMMP() {
    AudioManagerMM::PlayClickSound();
    OpenLink(sb::settingsOf(world()).developerPageLink, "developer page");
}

void MainMenuHandler::RateUsBtnMMP() {
    AudioManagerMM::PlayClickSound();
    OpenLink(sb::settingsOf(world()).storePageLink, "store page");
}

void MainMenuHandler::PrivacyPolicy() {
    AudioManagerMM::PlayClickSound();
    OpenLink(sb::settingsOf(world()).privacyPolicyLink, "privacy-policy");
}

void MainMenuHandler::PrivacyBtn() { show(privacyPanel, true); }

// Shows the main menu explicitly, which works whether or not it was still on beneath the privacy
// panel.
void MainMenuHandler::PrivacyBtnExit() {
    show(privacyPanel, false);
    show(mainMenuPanel, true);
}

void MainMenuHandler::WatchVideoToGetCoins() { OfferRewardedVideo(*this, &MainMenuHandler::CompleteMethod); }

// Pays only for a video watched to the end; one closed early is logged and earns nothing.
void MainMenuHandler::CompleteMethod(bool completed, const std::string& advertiser) {
    LogRewardedClosed(completed, advertiser);
    if (!completed) return;
    game::payCoins(kVideoCoins);
}

// The configuration flag is read when the delay ends, not when it is scheduled, so a value that
// arrives in between counts.
void MainMenuHandler::AdsCallAfterOneSec() {
    if (FirebaseInit::adShow_banner()) ShowTopRightBanner();
}

// Once running it keeps its own pace: starting it again changes nothing.
void MainMenuHandler::StartPictureRotation() {
    if (isScheduled("RandomChange")) return;
    // Started only by the two back buttons. Delay and period are the same 2 seconds, so the
    // picture does not change at once.
    scheduleRepeating("RandomChange", kPicturePeriod, kPicturePeriod);
}

void MainMenuHandler::RandomChange() {
    if (adsimg.empty()) {
        sb::Log::error("The main menu's picture list adsimg is empty; the picture stays as it is");
        return;
    }
    // The value indexes adsimg directly, so the range's upper end has to be exclusive: 4 pictures
    // give 0 to 3. The same picture may come up twice running.
    Randomvalue = world().random().range(0, static_cast<int>(adsimg.size()));
    // An unset ads object and one without an image both end as null and leave the picture alone.
    sb::Image* image = ads ? ads->findComponent<sb::Image>() : nullptr;
    if (!image) {
        sb::Log::info("The main menu's ads object has no image to show the picture on");
        return;
    }
    image->sprite = adsimg[static_cast<std::size_t>(Randomvalue)];
}

void MainMenuHandler::describe(sb::Describe<MainMenuHandler>& d) {
    d.field("mainMenuPanel", &MainMenuHandler::mainMenuPanel)
        .field("vehicleSelectionPanel", &MainMenuHandler::vehicleSelectionPanel)
        .field("vehicleSelection3DPanel", &MainMenuHandler::vehicleSelection3DPanel)
        .field("levelSelectionPanel", &MainMenuHandler::levelSelectionPanel)
        .field("exitPanel", &MainMenuHandler::exitPanel)
        .field("SettingPanel", &MainMenuHandler::SettingPanel)
        .field("privacyPanel", &MainMenuHandler::privacyPanel)
        .field("coinsTxt", &MainMenuHandler::coinsTxt)
        .field("coinsTxt2", &MainMenuHandler::coinsTxt2)
        .field("ads", &MainMenuHandler::ads)
        .field("adsimg", &MainMenuHandler::adsimg)
        .field("Randomvalue", &MainMenuHandler::Randomvalue);
    // AdsCallAfterOneSec and RandomChange are listed for the scheduler, which is given them by
    // name; renaming one here means changing its schedule call too.
    d.op("StartBtnMMP", &MainMenuHandler::StartBtnMMP)
        .op("GarageBtnClicked", &MainMenuHandler::GarageBtnClicked)
        .op("PlayBtnVSP", &MainMenuHandler::PlayBtnVSP)
        .op("BackBtnVSP", &MainMenuHandler::BackBtnVSP)
        .op("BackBtnLSP", &MainMenuHandler::BackBtnLSP)
        .op("SettingActive", &MainMenuHandler::SettingActive)
        .op("ExitBtnMMP", &MainMenuHandler::ExitBtnMMP)
        .op("YesBtnExitPanel", &MainMenuHandler::YesBtnExitPanel)
        .op("NotNowBtnExitPanel", &MainMenuHandler::NotNowBtnExitPanel)
        .op("MoreGamesBtnMMP", &MainMenuHandler::MoreGamesBtnMMP)
        .op("RateUsBtnMMP", &MainMenuHandler::RateUsBtnMMP)
        .op("PrivacyPolicy", &MainMenuHandler::PrivacyPolicy)
        .op("PrivacyBtn", &MainMenuHandler::PrivacyBtn)
        .op("PrivacyBtnExit", &MainMenuHandler::PrivacyBtnExit)
        .op("WatchVideoToGetCoins", &MainMenuHandler::WatchVideoToGetCoins)
        .op("AdsCallAfterOneSec", &MainMenuHandler::AdsCallAfterOneSec)
        .op("RandomChange", &MainMenuHandler::RandomChange);
}
