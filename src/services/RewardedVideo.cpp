/*
 * Gates a rewarded video behind four tests in a fixed order: ad service present, video ready,
 * switch on, and the caller's own consent. The plain offer is wrapped into the handler form, so
 * both take the same path. The result tells whether the video was asked for; payment hangs on the
 * closing callback alone.
 */
#include "services/RewardedVideo.h"

#include <fmt/format.h>

#include "platform/ads/ad_mediation.h"
#include "platform/ui/toast.h"
#include "services/FirebaseInit.h"

std::string RewardedClosedLine(bool completed, std::string_view network) {
    return fmt::format("Closed rewarded from: {} -> Completed {}", network, completed ? "True" : "False");
}

void LogRewardedClosed(bool completed, std::string_view network) { sb::Log::info(RewardedClosedLine(completed, network)); }

RewardedOfferResult OfferRewardedVideo(sb::Component& owner, RewardedVideoOffer offer) {
    auto before = [show = std::move(offer.beforeShow)] {
        if (show) show();
        return true;
    };
    // The closed line is written here because the handler form leaves it to the handler while the
    // owner lives.
    return OfferRewardedVideo(owner, before, [pay = std::move(offer.pay)](bool completed, const std::string& network) {
        LogRewardedClosed(completed, network);
        if (completed && pay) pay();
    });
}

RewardedOfferResult OfferRewardedVideo(sb::Component& owner, std::function<bool()> beforeShow, RewardedVideoClosedHandler onClosed) {
    sb::World& world = owner.world();
    auto* ads = world.service<sb::AdMediation>();
    if (!ads) {
        sb::Log::info("No ad mediation package in this run; skipped the rewarded video");
        return RewardedOfferResult::NoAdService;
    }
    if (!ads->isRewardedVideoAvailable()) {
        sb::showToast(world, "Connection Error", 1.4);
        return RewardedOfferResult::NotReady;
    }
    if (!FirebaseInit::adShow_rewardedVideo()) return RewardedOfferResult::SwitchedOff;
    // Asked last, so beforeShow has no effect on an offer that fails an earlier test. A refusal
    // gives the same result as the switch being off.
    if (beforeShow && !beforeShow()) return RewardedOfferResult::SwitchedOff;
    sb::Ref<sb::Component> self(&owner);
    ads->showRewardedVideo([self, onClosed = std::move(onClosed)](bool completed, const std::string& network) {
        if (self) {
            onClosed(completed, network);
            return;
        }
        LogRewardedClosed(completed, network);
        if (completed) sb::Log::info("The rewarded video closed after its offer had gone; nothing was paid");
    });
    return RewardedOfferResult::Shown;
}
