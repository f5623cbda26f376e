#pragma once
// How often the desktop ad package lets a full-screen ad it was not asked for by the player
// (an interstitial, an app-open ad) come up, as ad networks cap their ads:
//   - none before the first ride of a new saved game (the mark lives in the saved game);
//   - at most one in `secondsBetween` of play;
//   - none within `secondsAfterRewarded` after a rewarded video closed;
//   - none over a running ride. That one is judged when the ad would come up, not when the game
//     asks whether one is ready: the pause panel asks just before it stops the ride, and its ad
//     comes up over the stopped ride.
// A refused ad is a "no fill": the package reports none available, and a show does nothing.
// Rewarded videos, which the player chooses, are never refused. Everything runs on the clock
// the package is given (the world's real time, which tests step), never on wall time.

#include <functional>
#include <optional>
#include <string>

namespace sb {

class PreferenceStore;

struct AdPacingRules {
    double secondsBetween = 180;
    double secondsAfterRewarded = 60;
    bool noneBeforeFirstRide = true;
};

// What the package sees of the game it serves; the game's start-up fills it in.
struct AdPlaySignals {
    // A ride is going on: started, not ended, not paused. Unset: never.
    std::function<bool()> rideRunning;
    // Where the first-ride mark is kept; null: it lasts the run only.
    std::function<PreferenceStore*()> savedGame;
};

class FullScreenAdPacing {
public:
    // The saved game's mark: a ride of this saved game has begun.
    static constexpr const char* kFirstRideKey = "stuntbike.ads.firstRideBegun";

    FullScreenAdPacing(AdPacingRules rules, AdPlaySignals signals);

    // Once a frame: notes the first ride when one runs.
    void watch();
    enum class Moment { Offer, Show };  // asked whether one is ready; about to put one up
    // Why a full-screen ad may not be offered or come up at `now`; nothing when it may.
    std::optional<std::string> refusal(double now, Moment moment = Moment::Show) const;
    void fullScreenShown(double now);
    void rewardedClosed(double now);

    const AdPacingRules& rules() const { return rules_; }

private:
    bool rideRunning() const { return signals_.rideRunning && signals_.rideRunning(); }
    bool firstRideBegun() const;

    AdPacingRules rules_;
    AdPlaySignals signals_;
    bool firstRideSeen_ = false;  // in this run, when no saved game keeps it
    std::optional<double> lastShown_, lastRewardedClosed_;
};

}  // namespace sb
