/*
 * Runs the splash as a chain of timed steps: onStart schedules GameStart, which starts the loading
 * routine, and the routine schedules the ad try and the button when progress reaches 0.8.
 * asyncOperation links the routine to TabToContinue, which permits the switch. The ad and the
 * button have separate timers, so an ad that is slow to load does not hold the button back.
 */
#include "frontend/SplashLoader.h"

#include <fmt/format.h>

#include "platform/ads/ad_network.h"
#include "services/FirebaseInit.h"
#include "shared/Showing.h"

namespace {
constexpr double kSplashSeconds = 9;
constexpr float kNearlyLoaded = 0.8f;
constexpr double kAppOpenDelay = 0.5;
constexpr double kAppOpenRetry = 0.5;
constexpr double kTapButtonDelay = 1;
}  // namespace

void SplashLoader::onStart() { schedule("GameStart", kSplashSeconds); }

void SplashLoader::GameStart() {
    sceneName = "mainmenu";
    startRoutine(LoadAsynchronously());
}

void SplashLoader::LoadScene(std::string name) {
    sceneName = std::move(name);
    startRoutine(LoadAsynchronously());
}

void SplashLoader::TapButtonShow() { game::show(tapToContinueBtn, true); }

void SplashLoader::TabToContinue() {
    // Empty until the routine starts the load, about 9.5 s in on the usual path: the 9 s of splash
    // plus the routine's 0.5 s wait.
    if (!asyncOperation) {
        sb::Log::info("The splash has no load to switch to yet; the tap did nothing");
        return;
    }
    asyncOperation->permitSwitch();
}

void SplashLoader::ShowAppOpeneAds() {
    // The app-open ad follows its remote switch, read when it would show; an off switch ends the
    // tries for this splash.
    if (!FirebaseInit::adShow_openApp()) {
        sb::Log::info("The app-open ad is switched off (adShow_openApp); the splash shows none");
        return;
    }
    auto* network = world().service<sb::AdNetworkClient>();
    if (!network) {
        sb::Log::info("No ad network client in this run; skipped the app-open ad");
        return;
    }
    sb::AppOpenAdHolder& holder = network->appOpenAds();
    if (!holder.hasLoadedAd()) {
        // Schedules itself again, so the remote switch and the client are checked anew on each
        // try. The tries end once an ad has loaded, the switch is off or there is no client.
        schedule("ShowAppOpeneAds", kAppOpenRetry);
        return;
    }
    holder.showIfAvailable();
}

sb::Routine SplashLoader::LoadAsynchronously() {
    co_await sb::waitRealSeconds(0.5);
    asyncOperation = world().scenes().loadHeldBack(sceneName);
    // Holding its own share keeps this routine on its own load if LoadScene starts another.
    std::shared_ptr<sb::SceneLoad> load = asyncOperation;
    sb::Log::info(fmt::format("{}", load->progress()));
    while (!load->finished()) {
        if (load->progress() >= kNearlyLoaded && !appopen) {
            schedule("ShowAppOpeneAds", kAppOpenDelay);
            // Stops the two calls from being scheduled again on later frames. Counted from here,
            // the ad is first tried after 0.5 s and the button shows after 1 s.
            appopen = true;
            schedule("TapButtonShow", kTapButtonDelay);
        }
        co_await sb::nextFrame();
    }
}

void SplashLoader::describe(sb::Describe<SplashLoader>& d) {
    d.field("tapToContinueBtn", &SplashLoader::tapToContinueBtn)
        .field("appopen", &SplashLoader::appopen)
        .field("sceneName", &SplashLoader::sceneName);
    // The names passed to schedule are spelled as they are registered here, so a rename has to
    // change both places.
    d.op("GameStart", &SplashLoader::GameStart)
        .op("LoadScene", &SplashLoader::LoadScene)
        .op("TapButtonShow", &SplashLoader::TapButtonShow)
        .op("TabToContinue", &SplashLoader::TabToContinue)
        .op("ShowAppOpeneAds", &SplashLoader::ShowAppOpeneAds);
}
