#pragma once
// The one way the game offers a rewarded video:
//   - no video ready: the toast "Connection Error" for 1.4 s, nothing else;
//   - the adShow_rewardedVideo switch off: nothing;
//   - otherwise `beforeShow` runs, the video is shown, and when it closes the line
//     "Closed rewarded from: <network> -> Completed True|False" is logged, then `pay` runs
//     only when it was watched to the end.
// Handlers run only while their owner lives: a video that closes after its scene has gone
// pays nothing and writes an info line.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/engine.h"

enum class RewardedOfferResult { NoAdService, NotReady, SwitchedOff, Shown };

struct RewardedVideoOffer {
    std::function<void()> beforeShow;  // after the tests pass, right before the video is asked for
    std::function<void()> pay;         // only when the video was watched to the end
};

RewardedOfferResult OfferRewardedVideo(sb::Component& owner, RewardedVideoOffer offer);

// The same offer for behaviours whose own operation handles the closed video (their
// CompleteMethod): it runs, with the outcome and the serving network, while the owner
// lives; when the owner has gone the closed line is logged and nothing is paid.
// `beforeShow` may refuse the offer by returning false (nothing is shown then).
using RewardedVideoClosedHandler = std::function<void(bool completed, const std::string& network)>;
RewardedOfferResult OfferRewardedVideo(sb::Component& owner, std::function<bool()> beforeShow, RewardedVideoClosedHandler onClosed);

template <class T>
RewardedOfferResult OfferRewardedVideo(T& owner, void (T::*onClosed)(bool, const std::string&), std::function<bool()> beforeShow = {}) {
    sb::Ref<T> self(&owner);
    return OfferRewardedVideo(owner, std::move(beforeShow), [self, onClosed](bool completed, const std::string& network) {
        if (T* live = self.get()) (live->*onClosed)(completed, network);
    });
}

// "Closed rewarded from: " + network + " -> Completed " + "True"/"False", written to the debug
// log: for completion handlers that are operations of their own (CompleteMethod...).
void LogRewardedClosed(bool completed, std::string_view network);
std::string RewardedClosedLine(bool completed, std::string_view network);
