/*
 * Checks the outcomes of offering a rewarded video: switched off, not ready, or shown. A small
 * test component makes the offer and counts two callbacks, one run when a video is about to be
 * shown and one that pays. Tests set up the scripted mediation, call Offer and compare the
 * counters, the toast and the log.
 */
#include "services/RewardedVideo.h"

#include "services_fixture.h"

using namespace sb;

namespace {

class Offerer : public Behaviour {
    SB_COMPONENT(Offerer)
public:
    int paid = 0;
    int prepared = 0;
    RewardedOfferResult Offer() {
        // The component passes itself as the owner of the offer. Both callbacks capture this, so
        // they may run only while it lives.
        return OfferRewardedVideo(*this, {[this] { ++prepared; }, [this] { ++paid; }});
    }
    static void describe(Describe<Offerer>&) {}
};

class RewardedVideoTest : public sbtest::ServicesTest {
protected:
    void SetUp() override {
        loadScene("Menu", [](Scene& s) { s.createObject("Offer").addComponent<Offerer>(); });
        offerer = world.findFirst<Offerer>();
    }
    Offerer* offerer = nullptr;
};

TEST_F(RewardedVideoTest, NoVideoReadyShowsTheToastAndNothingElse) {
    services.mediation->rewardedVideoReady = false;
    EXPECT_EQ(offerer->Offer(), RewardedOfferResult::NotReady);
    EXPECT_EQ(services.toast->lastText(), "Connection Error");
    EXPECT_DOUBLE_EQ(services.toast->lastDuration(), 1.4);
    // The toast lasts 1.4 s of real time, so it is still current at 1.3 s and gone at 1.5 s.
    EXPECT_TRUE(services.toast->current(world.realTime() + 1.3).has_value());
    EXPECT_FALSE(services.toast->current(world.realTime() + 1.5).has_value());
    EXPECT_FALSE(services.mediation->calls.has("showRewardedVideo"));
    EXPECT_EQ(offerer->prepared, 0);
}

TEST_F(RewardedVideoTest, SwitchOffDoesNothingAtAll) {
    FirebaseInit::adShow_rewardedVideo() = false;
    EXPECT_EQ(offerer->Offer(), RewardedOfferResult::SwitchedOff);
    EXPECT_FALSE(services.toast->anyShown());
    EXPECT_FALSE(services.mediation->calls.has("showRewardedVideo"));
    EXPECT_EQ(offerer->prepared, 0);
}

TEST_F(RewardedVideoTest, PaysOnlyWhenWatchedToTheEndAndLogsFirst) {
    struct Case {
        ScriptedAdMediation::VideoEnd end;
        const char* line;
        int paid;
    };
    for (Case c : {Case{ScriptedAdMediation::VideoEnd::Watched, "Closed rewarded from: TestNetwork -> Completed True", 1},
                   Case{ScriptedAdMediation::VideoEnd::ClosedEarly, "Closed rewarded from: TestNetwork -> Completed False", 0}}) {
        SCOPED_TRACE(c.line);
        offerer->paid = 0;
        log.clear();
        services.mediation->videoEnd = c.end;
        EXPECT_EQ(offerer->Offer(), RewardedOfferResult::Shown);
        // Checked without running a frame, because the scripted video ends within the call. The
        // closing line must also be the first one logged.
        EXPECT_EQ(offerer->paid, c.paid);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().front().text, c.line);
    }
    // Preparing happens once per video shown, even one closed early, and this counter isn't reset
    // between the rows as paid is.
    EXPECT_EQ(offerer->prepared, 2);
}

// Even a video watched to the end pays nothing once its owner is destroyed. The offerer pointer is
// dead by then, so the log is checked in place of the counter.
TEST_F(RewardedVideoTest, VideoClosingAfterItsOwnerHasGonePaysNothing) {
    services.mediation->videoEnd = ScriptedAdMediation::VideoEnd::Held;
    services.mediation->servingNetwork = "Other";
    offerer->Offer();
    world.destroy(offerer->object());
    world.frames(1, kStep);
    services.mediation->closeHeldVideo(true);
    EXPECT_TRUE(log.containsInfo("Closed rewarded from: Other -> Completed True"));
    EXPECT_TRUE(log.containsInfo("The rewarded video closed after its offer had gone; nothing was paid"));
}

}  // namespace

SB_REGISTER_TYPE(Offerer);
