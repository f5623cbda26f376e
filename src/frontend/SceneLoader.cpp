/*
 * Carries one scene load from request to switch. LoadScene, or a caller that has set sceneName and
 * calls StartLoading, starts a routine that keeps the pending load in asyncOperation;
 * TabToContinue later permits that same load to switch. The routine goes on polling until the tap,
 * because a held-back load does not finish by itself.
 */
#include "frontend/SceneLoader.h"

#include <fmt/format.h>

#include "frontend/AudioManagerMM.h"
#include "services/AdShowInterstitial.h"
#include "services/FirebaseInit.h"
#include "services/SideBannerAds.h"
#include "shared/Showing.h"

namespace {
constexpr double kWaitBeforeLoading = 1.2;
constexpr float kLoaded = 0.9f;  // where a held-back load stops until its switch is permitted
}  // namespace

void SceneLoader::onStart() { SideBannerAds::ShowOnInstance(); }

void SceneLoader::LoadScene(std::string name) {
    sceneName = std::move(name);
    StartLoading();
}

void SceneLoader::StartLoading() { startRoutine(LoadAsynchronously()); }

void SceneLoader::TabToContinue() {
    SideBannerAds::HideOnInstance();
    AudioManagerMM::PlayClickSound();
    if (!asyncOperation) {
        sb::Log::info("The loading screen has no load to switch to yet; the tap did nothing");
        return;
    }
    asyncOperation->permitSwitch();
}

sb::Routine SceneLoader::LoadAsynchronously() {
    co_await sb::waitSeconds(kWaitBeforeLoading);
    // The name is read after the wait, so a sceneName changed during those 1.2 s is the one
    // loaded.
    asyncOperation = world().scenes().loadHeldBack(sceneName);
    // The routine's own share keeps its load alive and polled even if a later call replaces
    // asyncOperation.
    std::shared_ptr<sb::SceneLoad> load = asyncOperation;
    sb::Log::info(fmt::format("{}", load->progress()));
    while (!load->finished()) {
        float progress = load->progress();
        if (sb::Image* bar = fillImageBar1.get()) bar->setFillAmount(progress);
        if (progress >= kLoaded && !adflag) {
            // Set before the ad request: progress stays at 0.9 frame after frame until the tap,
            // and the step must not run again.
            adflag = true;
            // The loading screen's interstitial follows its remote switch.
            if (!FirebaseInit::adShow_loadingScreen())
                sb::Log::info("The loading screen's interstitial is switched off (adShow_loadingScreen); none asked for");
            else if (AdShowInterstitial* ads = AdShowInterstitial::instance().get())
                ads->Show_Interstitial(false);
            else
                sb::Log::info("No interstitial controller in this run; the loading screen goes on without an ad");
            game::show(loadingCircle, false);
            // Reached from all three branches above, so the player can go on with or without an
            // ad.
            game::show(tapToContinueBtn, true);
        }
        // Gives the frame back; without it the loop would spin and the tap could not arrive.
        co_await sb::nextFrame();
    }
}

void SceneLoader::describe(sb::Describe<SceneLoader>& d) {
    d.field("fillImageBar1", &SceneLoader::fillImageBar1)
        .field("tapToContinueBtn", &SceneLoader::tapToContinueBtn)
        .field("loadingCircle", &SceneLoader::loadingCircle)
        .field("adflag", &SceneLoader::adflag)
        .field("sceneName", &SceneLoader::sceneName);
    d.op("LoadScene", &SceneLoader::LoadScene).op("TabToContinue", &SceneLoader::TabToContinue);
}
