/*
 * Decides whether a full-screen ad may come up, from the play signals and the times of earlier
 * ads. The refusals depend on the caller: watch has to run during a ride to note it, and
 * fullScreenShown and rewardedClosed have to report the times.
 */
#include "platform/ads/ad_pacing.h"

#include <fmt/format.h>

#include "platform/core/preference_store.h"

namespace sb {

FullScreenAdPacing::FullScreenAdPacing(AdPacingRules rules, AdPlaySignals signals) : rules_(rules), signals_(std::move(signals)) {}

bool FullScreenAdPacing::firstRideBegun() const {
    if (firstRideSeen_) return true;
    PreferenceStore* saved = signals_.savedGame ? signals_.savedGame() : nullptr;
    return saved && saved->getInt(kFirstRideKey, 0) == 1;
}

void FullScreenAdPacing::watch() {
    if (firstRideSeen_ || !rideRunning()) return;
    firstRideSeen_ = true;
    // Writes only when the mark is not yet 1, so later runs leave the saved game alone.
    if (PreferenceStore* saved = signals_.savedGame ? signals_.savedGame() : nullptr; saved && saved->getInt(kFirstRideKey, 0) != 1)
        saved->setInt(kFirstRideKey, 1);
}

// The first rule that refuses gives the reason. An unset time refuses nothing; with 180 seconds
// between ads, one shown at 100 blocks until 280.
std::optional<std::string> FullScreenAdPacing::refusal(double now, Moment moment) const {
    if (moment == Moment::Show && rideRunning()) return "a ride is running";
    if (rules_.noneBeforeFirstRide && !firstRideBegun()) return "this saved game has not ridden yet";
    if (lastRewardedClosed_ && now - *lastRewardedClosed_ < rules_.secondsAfterRewarded)
        return fmt::format("a rewarded video closed {:.0f} s ago", now - *lastRewardedClosed_);
    if (lastShown_ && now - *lastShown_ < rules_.secondsBetween)
        return fmt::format("the last full-screen ad came {:.0f} s ago", now - *lastShown_);
    return std::nullopt;
}

void FullScreenAdPacing::fullScreenShown(double now) { lastShown_ = now; }
void FullScreenAdPacing::rewardedClosed(double now) { lastRewardedClosed_ = now; }

}  // namespace sb
