#include "platform/appservices/service_setup.h"

#include "platform/appservices/task_queues.h"
#include "platform/core/expect.h"
#include "platform/core/world.h"

namespace sb {

namespace {
// Advances the desktop ad and review models once a frame, on the world's real time.
class DesktopServicesFrame final : public FrameSystem {
public:
    // The system keeps its own copy of the set, whose shared pointers keep the ticked models alive
    // as long as the system exists.
    explicit DesktopServicesFrame(DesktopServices s) : s_(std::move(s)) {}
    void input() override {
        s_.mediation->tick();
        s_.network->tick();
        s_.review->tick();
    }

private:
    DesktopServices s_;
};
// How long a link's toast stays: long enough to read an address.
constexpr double kLinkToastSeconds = 4;

// Every link's outcome as a toast, so that a link with nowhere to go still says where it went.
// The system opener learns of a failure on a thread of its own; the toast follows on the main
// thread's next turn.
void toastLinkOutcomes(World& world, const std::shared_ptr<Toast>& toast) {
    std::weak_ptr<Toast> weak = toast;
    std::shared_ptr<TaskQueues> queues = taskQueuesOf(world);
    World* w = &world;
    world.links().tellOutcomes([weak, queues, w](const LinkOutcome& outcome) {
        auto show = [weak, w, text = linkOutcomeText(outcome)] {
            if (auto t = weak.lock()) t->show(text, kLinkToastSeconds, w->realTime());
        };
        if (onMainThread())
            show();
        else
            queues->postMain(show);
    });
}

// Every service of a set under the interface game code asks for: one wiring for the desktop
// stand-ins and the scripted doubles alike.
template <class Services>
void provideUnderInterfaces(World& world, const Services& s) {
    toastLinkOutcomes(world, s.toast);
    world.provide<AppSettings>(s.settings);
    world.provide<AdMediation>(s.mediation);
    world.provide<AdNetworkClient>(s.network);
    world.provide<AppServices>(s.appServices);
    world.provide<StoreReview>(s.review);
    world.provide<Toast>(s.toast);
    world.provide<DebugText>(s.debugText);
}

}  // namespace

DesktopServices installDesktopServices(World& world, const DesktopServicesOptions& options) {
    DesktopServices s;
    s.settings = std::make_shared<AppSettings>(loadAppSettings(options.contentFolder / "settings" / "defaults.json", options.dataFolder));
    const AppSettings& cfg = *s.settings;

    World* w = &world;
    DesktopAdClock clock{[w] { return w->realTime(); }, [w]() -> const void* { return w->scenes().active(); }};
    DesktopAdOptions ads;
    ads.interstitialAdUnit = cfg.interstitialAdUnit;
    ads.rewardedVideoAdUnit = cfg.rewardedVideoAdUnit;
    ads.bannerAdUnit = cfg.bannerAdUnit;
    ads.appOpenAdUnit = cfg.appOpenAdUnit;
    ads.promotions = options.promotions;
    s.adScreen = std::make_shared<AdScreen>();
    s.adScreen->closeByItself = options.headless;
    AdPacingRules pacing{cfg.adSecondsBetweenFullScreenAds, cfg.adSecondsAfterRewardedVideo, cfg.adNoneBeforeFirstRide};
    AdPlaySignals play = options.play;
    if (!play.savedGame) play.savedGame = [w] { return &w->prefs(); };
    s.adPacing = std::make_shared<FullScreenAdPacing>(pacing, play);
    s.mediation = std::make_shared<DesktopAdMediation>(s.adScreen, clock, ads, s.adPacing);
    s.network = std::make_shared<DesktopAdNetwork>(s.adScreen, clock, ads, s.adPacing);

    LocalAppServicesOptions remote;
    remote.source = options.remoteConfigSource.empty() ? cfg.remoteConfigSource : options.remoteConfigSource;
    remote.inAppDefaults = cfg.remoteConfigInAppDefaults;
    remote.contentFolder = options.contentFolder;
    remote.dataFolder = options.dataFolder;
    remote.timeoutSeconds = cfg.remoteConfigTimeoutSeconds;
    remote.minFetchIntervalSeconds = cfg.remoteConfigMinFetchIntervalSeconds;
    s.appServices = std::make_shared<LocalAppServices>(taskQueuesOf(world), remote);

    s.review = std::make_shared<DesktopStoreReview>([w] { return w->realTime(); });
    if (options.headless) s.review->dismissByItselfAfter = 2.0;
    s.review->quietDays = cfg.reviewQuietDays;
    if (!options.dataFolder.empty()) s.review->keepMemoryIn(options.dataFolder / "review_memory.json");
    s.toast = std::make_shared<Toast>();
    s.debugText = std::make_shared<DebugText>();

    provideUnderInterfaces(world, s);
    // The window draws these screen models and feeds clicks back to them.
    world.provide<AdScreen>(s.adScreen);
    world.provide<DesktopStoreReview>(s.review);
    world.addSystem(std::make_unique<DesktopServicesFrame>(s));
    return s;
}

ScriptedServices installScriptedServices(World& world) {
    ScriptedServices s;
    // These settings are built in memory instead of loaded, so tests do not depend on a settings
    // file or a data folder. Fields not assigned below keep their defaults.
    s.settings = std::make_shared<AppSettings>();
    s.settings->storePageLink = "market://details?id=test.stuntbike";
    s.settings->developerPageLink = "https://example.com/test-developer";
    s.settings->privacyPolicyLink = "https://example.com/test-privacy";
    s.settings->mediumRectangleAdUnit = "test-mrec";
    s.settings->appOpenAdUnit = "test-app-open";
    s.settings->interstitialAdUnit = "test-interstitial";
    s.settings->rewardedVideoAdUnit = "test-rewarded";
    s.settings->bannerAdUnit = "test-banner";
    s.settings->remoteConfigSource = "test-remote";
    s.mediation = std::make_shared<ScriptedAdMediation>();
    s.network = std::make_shared<ScriptedAdNetwork>();
    s.appServices = std::make_shared<ScriptedAppServices>(taskQueuesOf(world));
    s.review = std::make_shared<ScriptedStoreReview>();
    s.toast = std::make_shared<Toast>();
    s.debugText = std::make_shared<DebugText>();
    provideUnderInterfaces(world, s);
    return s;
}

}  // namespace sb
