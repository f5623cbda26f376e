#pragma once
// Notice panels in front of the loading screen's interstitial and around an app-open ad.
// Lives for the rest of the run once its first scene has started.

#include "platform/core/engine.h"
#include "shared/GameSession.h"

class AdShowInterstitial : public sb::Behaviour {
    SB_COMPONENT(AdShowInterstitial)
public:
    sb::ObjectRef adShowPanel;      // inactive at rest
    sb::ObjectRef adShowPanelopen;  // inactive at rest
    static sb::Ref<AdShowInterstitial>& instance(sb::World& w = sb::World::current()) {
        return game::soleInstanceSlot<AdShowInterstitial>(w);
    }

    void onStart() override;

    // An interstitial behind the notice panel when one is ready; otherwise the medium
    // rectangle when `mrec`.
    void Show_Interstitial(bool mrec);
    // The loaded app-open ad behind its notice panel; nothing when none is loaded.
    void Show_Appopen();

    static void describe(sb::Describe<AdShowInterstitial>& d);

private:
    sb::Routine AdShowing(bool mrec);
    sb::Routine AppoepnShowing();
};
