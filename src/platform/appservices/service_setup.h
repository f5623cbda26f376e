#pragma once
// Puts the platform services into a world: the desktop stand-ins a player sees, or the scripted
// doubles tests drive. Both also provide the toast display, the on-screen debug text and the
// game settings.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ads/ad_screen.h"
#include "platform/ads/desktop_ads.h"
#include "platform/ads/scripted_ads.h"
#include "platform/appservices/app_settings.h"
#include "platform/appservices/local_app_services.h"
#include "platform/appservices/scripted_app_services.h"
#include "platform/review/desktop_review.h"
#include "platform/review/scripted_review.h"
#include "platform/ui/debug_text.h"
#include "platform/ui/toast.h"

namespace sb {

class World;

struct DesktopServicesOptions {
    std::filesystem::path contentFolder;  // settings/defaults.json and relative remote sources
    std::filesystem::path dataFolder;     // settings.json and the kept remote configuration
    bool headless = false;                // nobody to press close: ads and dialogs end by themselves
    std::string remoteConfigSource;       // over the settings' source for this run, when not empty
    AdPlaySignals play;                   // what the ad package's pacing sees (saved game: the world's)
    std::vector<AdPromotion> promotions;  // what the rewarded videos show
};

struct DesktopServices {
    std::shared_ptr<AppSettings> settings;
    std::shared_ptr<AdScreen> adScreen;
    std::shared_ptr<DesktopAdMediation> mediation;
    std::shared_ptr<DesktopAdNetwork> network;
    std::shared_ptr<FullScreenAdPacing> adPacing;
    std::shared_ptr<LocalAppServices> appServices;
    std::shared_ptr<DesktopStoreReview> review;
    std::shared_ptr<Toast> toast;
    std::shared_ptr<DebugText> debugText;
};

// Reads the settings and provides every service under its interface (and the screen models
// AdScreen, DesktopStoreReview, Toast and DebugText under their own types, for the window).
DesktopServices installDesktopServices(World& world, const DesktopServicesOptions& options);

struct ScriptedServices {
    std::shared_ptr<AppSettings> settings;
    std::shared_ptr<ScriptedAdMediation> mediation;
    std::shared_ptr<ScriptedAdNetwork> network;
    std::shared_ptr<ScriptedAppServices> appServices;
    std::shared_ptr<ScriptedStoreReview> review;
    std::shared_ptr<Toast> toast;
    std::shared_ptr<DebugText> debugText;
};

// Test settings name every link and ad unit ("test-..."), so nothing reads as unset.
ScriptedServices installScriptedServices(World& world);

}  // namespace sb
