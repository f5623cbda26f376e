/*
 * Builds small rider-flow scenes and drives LevelControlling through set-up and through the end of
 * a ride. Set-up takes the level, vehicle and unlocked count from the stored preferences and opens
 * the matching course, bike and finish. The end-of-ride calls then open a result panel, whose
 * texts appear on timed waits. The tests step through those waits and compare the coin balance,
 * the texts and the time scale on either side of each one. Coins, the unlocked level and the
 * rating answer are kept in the preferences, so the tests seed them there before opening a panel.
 */
#include <cmath>
#include <functional>

#include "riderflow_scene.h"

using namespace sb;
using riderflow::RiderFlowScene;
using riderflow::SceneOptions;

namespace {

TEST(RiderFlowSetUp, OpensTheSelectedCourseAndBikeAndPlacesTheFinish) {
    RiderFlowScene s({.level = 7, .vehicle = 1, .unlocked = 8});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(s.levels[i]->switchedOn(), i == 7) << "course " << i;
    EXPECT_FALSE(s.bikes[0]->switchedOn());
    EXPECT_TRUE(s.bikes[1]->switchedOn());
    EXPECT_EQ(s.finish->transform().position(), s.finishPoses[7]->transform().position());
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped before comparing.
    EXPECT_GT(std::abs(glm::dot(s.finish->transform().rotation(), s.finishPoses[7]->transform().rotation())), 0.99999f);
    EXPECT_EQ(s.lc->levelNo, 8);
    EXPECT_EQ(s.levelTxt->text, "Level 8");
    EXPECT_EQ(LevelControlling::Instance(), s.lc);
}

TEST(RiderFlowSetUp, EnablingTurnsTheListenerUp) {
    RiderFlowScene s;
    SoundListener::of(s.world).volume = 0.2f;
    // Switching the object off and on again shows that the volume is raised on every enabling, not
    // just once when the scene is set up.
    s.lc->object().setSwitchedOn(false);
    s.lc->object().setSwitchedOn(true);
    EXPECT_FLOAT_EQ(SoundListener::of(s.world).volume, 1);
}

TEST(RiderFlowSetUp, ShortSceneListsAreNamedNotIndexedPast) {
    CapturedLog log;
    World world;
    world.makeCurrent();
    world.prefs().setInt("SelectedLevel", 4);
    world.prefs().setInt("SelectedVehicle", 3);
    SceneObject& o = world.createObject("LevelControlling");
    // Kept switched off while its lists are filled, because set-up runs when the object is
    // switched on and would otherwise see no course at all.
    o.setSwitchedOn(false);
    auto& lc = o.addComponent<LevelControlling>();
    lc.levelsContainer.push_back(&world.createObject("Only course"));
    o.setSwitchedOn(true);
    EXPECT_TRUE(log.containsError("LevelControlling: levelsContainer has 1 entries, none for index 4"));
    EXPECT_TRUE(log.containsError("LevelControlling: playerContainer has 0 entries, none for index 3"));
    EXPECT_TRUE(log.containsError("LevelControlling: finishPointsPos has 0 entries, none for index 4"));
    // Set-up must get past the three short lists and still set the number: stored index 4 becomes
    // level 5.
    EXPECT_EQ(lc.levelNo, 5);
}

// One result panel and its expected course. The three indices pick the earnings texts for base,
// bonus and total. Both paid amounts are counted from the starting balance, not added up: 300 and
// 300 for a failure means all of it comes at once and nothing at the end. The wait applies twice,
// before the bonus and again before the total.
struct PanelCase {
    const char* name;
    std::function<void(LevelControlling&)> open;
    std::function<SceneObject*(RiderFlowScene&)> panel;
    std::function<SoundSource*(RiderFlowScene&)> jingle;
    int base, bonus, total;  // earnings texts
    const char *baseText, *bonusText, *totalText;
    int paidAtOnce, paidAtEnd;
    double wait;
};

TEST(ResultPanels, ShowTheirTextsOnTheirWaitsAndPay) {
    const PanelCase cases[] = {
        {"completed", [](LevelControlling& l) { l.LevelCompleted(); }, [](RiderFlowScene& s) { return s.completePanel; },
         [](RiderFlowScene& s) { return s.completeJingle; }, 0, 1, 2, "500", "250", "750", 0, 750, 1.5},
        {"failed", [](LevelControlling& l) { l.LevelFailed(); }, [](RiderFlowScene& s) { return s.failPanel; },
         [](RiderFlowScene& s) { return s.failJingle; }, 3, 4, 5, "200", "100", "300", 300, 300, 1.5},
        {"time up", [](LevelControlling& l) { l.TimeUpPanel(); }, [](RiderFlowScene& s) { return s.timeUpPanel; },
         [](RiderFlowScene& s) { return s.failJingle; }, 6, 7, 8, "200", "100", "300", 300, 300, 1.2},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        RiderFlowScene s({.level = 4, .unlocked = 10});  // no rate prompt, nothing to unlock
        s.world.prefs().setInt("Coins", 1000);
        ASSERT_TRUE(s.music->isPlaying());
        c.open(*s.lc);
        // The probe on the controls noted the time scale at the moment they were hidden. It shows
        // that the world was frozen before that and set back to 1 for the count, an order the
        // final state alone would not reveal.
        EXPECT_EQ(s.controlsHidden->seen, std::vector<double>{LevelControlling::kFrozenTimeScale}) << "frozen first";
        EXPECT_DOUBLE_EQ(s.world.timeScale(), 1) << "the count runs at full speed";
        EXPECT_FALSE(s.controls->switchedOn());
        EXPECT_TRUE(c.panel(s)->switchedOn());
        EXPECT_FALSE(s.music->isPlaying());
        EXPECT_TRUE(c.jingle(s)->isPlaying());
        EXPECT_EQ(s.earning(c.base), c.baseText);
        EXPECT_EQ(s.earning(c.bonus), "-");
        EXPECT_EQ(s.coins(), 1000 + c.paidAtOnce);

        // The checks sit 0.05 s either side of each wait. With a wait of 1.5 s they fall at 1.45,
        // 1.55, 2.95 and 3.05 s, with 1.2 s at 1.15, 1.25, 2.35 and 2.45 s.
        s.run(c.wait - 0.05);
        EXPECT_EQ(s.earning(c.bonus), "-");
        s.run(0.1);
        EXPECT_EQ(s.earning(c.bonus), c.bonusText);
        EXPECT_EQ(s.earning(c.total), "-");
        s.run(c.wait - 0.1);
        EXPECT_EQ(s.earning(c.total), "-");
        EXPECT_EQ(s.coins(), 1000 + c.paidAtOnce);
        s.run(0.1);
        EXPECT_EQ(s.earning(c.total), c.totalText);
        EXPECT_EQ(s.coins(), 1000 + c.paidAtEnd);
        EXPECT_DOUBLE_EQ(s.world.timeScale(), 0) << "the world stays stopped behind the panel";
        // Ten more seconds must not pay again.
        s.world.advance(10);
        EXPECT_EQ(s.coins(), 1000 + c.paidAtEnd);
    }
}

// A failure makes the bike's body kinematic, so physics no longer moves it, while running out of
// time leaves the body as it was. Both silence the bike.
TEST(ResultPanels, FailureFreezesTheBikeAndTimeUpLeavesIt) {
    RiderFlowScene failed;
    failed.lc->LevelFailed();
    EXPECT_TRUE(failed.body->isKinematic());
    EXPECT_FALSE(failed.bikeSound->switchedOn());

    RiderFlowScene timeUp;
    timeUp.lc->TimeUpPanel();
    EXPECT_FALSE(timeUp.body->isKinematic());
    EXPECT_FALSE(timeUp.bikeSound->switchedOn());
}

TEST(ResultPanels, EveryThirdLevelSwapsInTheRatePromptWhileTheCountGoesOn) {
    RiderFlowScene s({.level = 2, .unlocked = 3});
    s.lc->LevelCompleted();
    s.run(0.75);
    EXPECT_TRUE(s.completePanel->switchedOn());
    EXPECT_EQ(s.earning(0), "500");
    // The swap must come between 0.75 and 0.85 s. The count began on the panel that is now
    // switched off and must still reach its payment at 3 s, so it cannot depend on that panel
    // staying on.
    s.run(0.1);
    EXPECT_FALSE(s.completePanel->switchedOn());
    EXPECT_TRUE(s.ratePanel->switchedOn());
    s.run(2.1);  // 2.95 s
    EXPECT_EQ(s.coins(), 0);
    s.run(0.1);
    EXPECT_EQ(s.coins(), 750);
    EXPECT_DOUBLE_EQ(s.world.timeScale(), 0);
}

TEST(ResultPanels, TheRatePromptComesOnlyOnEveryThirdLevelAndUntilRated) {
    struct Case {
        int level;
        int rateus;
        bool prompt;
    };
    // Levels are zero-based: 2, 5 and 17 are the third, sixth and eighteenth, and 19 is the
    // twentieth, which is no multiple of three. A stored rateus of 1 stops the prompt, while 2
    // still lets it come.
    const Case cases[] = {{2, 0, true}, {5, 2, true}, {17, 0, true}, {2, 1, false}, {0, 0, false}, {3, 0, false}, {19, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " rateus " + std::to_string(c.rateus));
        RiderFlowScene s({.level = c.level, .unlocked = 20});
        s.world.prefs().setInt("rateus", c.rateus);
        s.lc->LevelCompleted();
        s.run(1);
        EXPECT_EQ(s.ratePanel->switchedOn(), c.prompt);
        EXPECT_EQ(s.completePanel->switchedOn(), !c.prompt);
    }
}

TEST(ResultPanels, LeavingBeforeTheCountEndsPaysNothing) {
    RiderFlowScene s;
    s.lc->LevelCompleted();
    // A completion pays at the end of its count, at 3 s. Leaving at 2.9 s must drop the pending
    // payment along with the scene.
    s.run(2.9);
    s.world.scenes().load("MainMenu");
    s.world.advance(5);
    EXPECT_EQ(s.coins(), 0);
}

TEST(ResultPanels, CompletingTheHighestOpenLevelOpensTheNext) {
    struct Case {
        int level, unlocked, after;
    };
    // The next level opens only if the one completed is the last open one, that is if the unlocked
    // count equals index + 1: level 4 with 5 open gives 6, level 1 with 5 open stays at 5. No time
    // is run, so this must happen as the panel opens, before any coins are paid.
    for (Case c : {Case{19, 20, 21}, Case{4, 5, 6}, Case{0, 1, 2}, Case{1, 5, 5}, Case{3, 0, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.unlocked) + " open");
        RiderFlowScene s({.level = c.level, .unlocked = c.unlocked});
        s.lc->LevelCompleted();
        EXPECT_EQ(s.world.prefs().getInt("UnlockedLevel"), c.after);
    }
}

TEST(ResultPanels, ACompletedVideoPaysTheBonusOncePerPanel) {
    RiderFlowScene s;
    s.lc->LevelCompleted();
    s.run(3.1);
    ASSERT_EQ(s.coins(), 750);
    s.lc->RewardedLevelComp();
    EXPECT_EQ(s.services.mediation->rewardedVideosShown, 1);
    EXPECT_TRUE(s.log.containsInfo("Closed rewarded from: TestNetwork -> Completed True"));
    // The bonus is 2250, three times the 750 already paid, and comes on top of it. The failure
    // bonus follows the same ratio, 900 for 300.
    EXPECT_EQ(s.coins(), 750 + 2250);
    EXPECT_EQ(s.earning(0), "2250");
    s.lc->RewardedLevelComp();
    EXPECT_EQ(s.services.mediation->rewardedVideosShown, 1) << "no second video for a paid bonus";
    EXPECT_EQ(s.coins(), 750 + 2250);

    // Opening another panel makes the bonus available again. The failure adds 300 at once and its
    // video 900, and the shared handler writes that amount into the totals of both the failed and
    // the time-up panel.
    s.lc->LevelFailed();  // a new panel offers its own bonus
    s.lc->RewardedLevelFail();
    EXPECT_EQ(s.coins(), 750 + 2250 + 300 + 900);
    EXPECT_EQ(s.earning(5), "900");
    EXPECT_EQ(s.earning(8), "900");
}

TEST(ResultPanels, NoBonusWithoutAWatchedVideo) {
    struct Case {
        const char* name;
        std::function<void(RiderFlowScene&)> script;
    };
    const Case cases[] = {
        {"no video ready", [](RiderFlowScene& s) { s.services.mediation->rewardedVideoReady = false; }},
        {"closed early", [](RiderFlowScene& s) { s.services.mediation->videoEnd = ScriptedAdMediation::VideoEnd::ClosedEarly; }},
        {"switched off", [](RiderFlowScene&) { FirebaseInit::adShow_rewardedVideo() = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RiderFlowScene s;
        s.lc->LevelFailed();
        // The obstacle is set up after the panel has opened, so the 300 of the failure is already
        // paid and must be the whole balance afterwards. The total still reads "-" because no time
        // has run.
        c.script(s);
        s.lc->RewardedLevelFail();
        s.lc->RewardedLevelComp();
        EXPECT_EQ(s.coins(), 300);
        EXPECT_EQ(s.earning(5), "-");
    }
    RiderFlowScene s;
    s.services.mediation->rewardedVideoReady = false;
    s.lc->RewardedLevelComp();
    EXPECT_EQ(s.services.toast->lastText(), "Connection Error");
}

TEST(ResultPanels, TheCompletionHandlersLogAndPayOnlyWhenWatched) {
    RiderFlowScene s;
    // The handlers are called directly, with no panel open, so the watched flag alone decides:
    // false logs and pays nothing, true logs and pays the 900.
    s.lc->CompleteMethodFinish(false, "NetA");
    EXPECT_TRUE(s.log.containsInfo("Closed rewarded from: NetA -> Completed False"));
    EXPECT_EQ(s.coins(), 0);
    s.lc->CompleteMethodFail(true, "NetB");
    EXPECT_TRUE(s.log.containsInfo("Closed rewarded from: NetB -> Completed True"));
    EXPECT_EQ(s.coins(), 900);
}

}  // namespace
