#pragma once
// The black "loading" overlay in front of a placement's interstitial.

#include "platform/core/engine.h"
#include "shared/GameSession.h"

class AdsBlackImage : public sb::Behaviour {
    SB_COMPONENT(AdsBlackImage)
public:
    sb::ObjectRef blackimg;  // inactive at rest
    static sb::Ref<AdsBlackImage>& instance(sb::World& w = sb::World::current()) { return game::soleInstanceSlot<AdsBlackImage>(w); }

    void onStart() override;

    // panelAdOnOff: the placement's switch, whether it shows an interstitial at all.
    // mrecStatus: whether the medium rectangle comes with it (or alone, when the switch is off).
    void ShowAds(bool mrecStatus, bool panelAdOnOff);

    // For callers: ShowAds on the registered overlay, skipped with an info line when none lives.
    static void ShowAdsOnInstance(bool mrecStatus, bool panelAdOnOff);
    // Whether an overlay is up and its interstitial not yet asked for: a caller that leaves the
    // scene after the ad waits for this to end.
    bool overlayRunning() const { return overlaysRunning_ > 0; }

    static void describe(sb::Describe<AdsBlackImage>& d);

private:
    sb::Routine AdsLoadingtime(bool mrec);
    int overlaysRunning_ = 0;
};
