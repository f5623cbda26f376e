#pragma once
// The medium-rectangle banner in the bottom-left corner, driven directly through the ad
// network's banner view: created on the first show, shown and hidden without new requests,
// thrown away when its load fails. One controller serves the whole run.

#include <memory>
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/core/engine.h"
#include "services/BannerPosition.h"
#include "shared/GameSession.h"

class SideBannerAds : public sb::Behaviour {
    SB_COMPONENT(SideBannerAds)
public:
    static sb::Ref<SideBannerAds>& Instance(sb::World& w = sb::World::current()) { return game::soleInstanceSlot<SideBannerAds>(w); }

    std::unique_ptr<sb::BannerView> bannerAdView;  // the only reference to the view
    BannerPosition position = BannerPosition::TOP;
    BannerType bannerType = BannerType::Banner;
    std::string bannerId;      // empty: the medium-rectangle ad unit of the game's settings
    bool forceReload = false;  // every show request loads a new view
    bool debug = false;        // progress lines to the debug log and the on-screen debug text

    void onWake() override;
    void onDestroy() override;

    // Shows the medium rectangle when adShow_mrecBanner is on.
    void ShowBannerMRECT();
    // Hides the view if there is one; it stays loaded for the next show.
    void HideBannerMRECT();

    // For callers that hold no reference: skips with an info line when no controller lives.
    static void ShowOnInstance();
    static void HideOnInstance();

    static void describe(sb::Describe<SideBannerAds>& d);

private:
    void ShowBanner(BannerPosition requested, BannerType type);
    void LoadBanner(BannerPosition requested, BannerType type);
    void BannerLoadSucces();
    void BannerLoadFailed(const sb::AdLoadError& error);
    void DropView();
    std::string adUnit() const;
};
