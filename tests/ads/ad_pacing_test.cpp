// The desktop ad package's pacing, rule by rule, on a clock the test sets.

#include <gtest/gtest.h>

#include "platform/ads/ad_pacing.h"
#include "platform/core/preference_store.h"

using namespace sb;

namespace {

struct Pacing {
    bool riding = false;
    MemoryPreferenceStore saved;
    FullScreenAdPacing pacing{AdPacingRules{}, AdPlaySignals{[this] { return riding; }, [this] { return &saved; }}};
    void rideOnce() {
        riding = true;
        pacing.watch();
        riding = false;
    }
};

TEST(AdPacing, EachRuleTurnsAwayAFullScreenAdForItsTime) {
    struct Case {
        const char* what;
        std::function<void(Pacing&)> before;  // at time 100
        double at;
        const char* refusal;  // the start of the reason, or null: allowed
        FullScreenAdPacing::Moment moment = FullScreenAdPacing::Moment::Show;
    };
    const Case cases[] = {
        {"a new saved game before its first ride", [](Pacing&) {}, 500, "this saved game has not ridden yet"},
        {"after the first ride", [](Pacing& p) { p.rideOnce(); }, 500, nullptr},
        {"over a running ride",
         [](Pacing& p) {
             p.rideOnce();
             p.riding = true;
         },
         500, "a ride is running"},
        // The pause panel asks while the ride still runs; its ad comes up once the ride stands.
        {"offered while a ride runs",
         [](Pacing& p) {
             p.rideOnce();
             p.riding = true;
         },
         500, nullptr, FullScreenAdPacing::Moment::Offer},
        {"2:59 after the last one",
         [](Pacing& p) {
             p.rideOnce();
             p.pacing.fullScreenShown(100);
         },
         279, "the last full-screen ad came"},
        {"3:00 after the last one",
         [](Pacing& p) {
             p.rideOnce();
             p.pacing.fullScreenShown(100);
         },
         280, nullptr},
        {"59 s after a rewarded video",
         [](Pacing& p) {
             p.rideOnce();
             p.pacing.rewardedClosed(100);
         },
         159, "a rewarded video closed"},
        {"60 s after a rewarded video",
         [](Pacing& p) {
             p.rideOnce();
             p.pacing.rewardedClosed(100);
         },
         160, nullptr},
    };
    for (const Case& c : cases) {
        Pacing p;
        c.before(p);
        auto why = p.pacing.refusal(c.at, c.moment);
        if (!c.refusal)
            EXPECT_FALSE(why) << c.what << ": " << why.value_or("");
        else
            EXPECT_TRUE(why && why->starts_with(c.refusal)) << c.what << ": " << why.value_or("allowed");
    }
}

TEST(AdPacing, TheFirstRideIsKeptInTheSavedGame) {
    Pacing first;
    first.rideOnce();
    EXPECT_EQ(first.saved.getInt(FullScreenAdPacing::kFirstRideKey), 1);
    // The next run of the same saved game need not ride first; a run without a saved game does.
    FullScreenAdPacing again{AdPacingRules{}, AdPlaySignals{[] { return false; }, [&] { return &first.saved; }}};
    EXPECT_FALSE(again.refusal(10));
    FullScreenAdPacing none{AdPacingRules{}, AdPlaySignals{}};
    EXPECT_TRUE(none.refusal(10));
    FullScreenAdPacing unruled{AdPacingRules{180, 60, false}, AdPlaySignals{}};
    EXPECT_FALSE(unruled.refusal(10));
}

}  // namespace
