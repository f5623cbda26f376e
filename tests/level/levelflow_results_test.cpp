// The win and loss sequences, their coins and the win panel's rewarded videos.

#include <climits>

#include "levelflow_scene.h"
#include "platform/ui/toast.h"

using namespace levelflow;

namespace {

// The result tests share one pattern: ride() gets a level running, win() or lose() raises a flag
// and gives the controller one frame to take it, and the test then advances the clock to the
// moment it checks. rewards() and sounds() reach into the loaded scene, so they can be called only
// after ride().
class Results : public LevelFlowTest {
protected:
    // Starts the level and rides up to the moment a flag can be raised.
    void ride(int level, int vehicle = 0) {
        startLevel(level, vehicle);
        // The four cut-scenes take turns by level and their names count from 1: level 0 uses
        // CutScene1, level 5 CutScene2 and level 19 CutScene4.
        reachStartMarker(level % 4 + 1);
        // The ride does not begin at the marker itself; 4.05 s is long enough for the hand-over
        // and countdown, which the next check confirms.
        world.advance(4.05);
        ASSERT_TRUE(GameplayController::gamestarted());
    }
    void win() {
        // gameWin() returns a reference, so the assignment raises the flag itself. One frame is
        // enough for the controller to see and clear it, while the timed parts of the sequence are
        // still to come.
        GameplayController::gameWin() = true;
        world.frame(kStep);
    }
    void lose() {
        GameplayController::gameover() = true;
        world.frame(kStep);
    }
    // Call this between ride() and the result. Loading the scene fills both lists with its own
    // amounts, and the sequences read them when they pay.
    void rewards(int level, int levelReward, int timeReward) {
        gc()->levelrewards[level] = levelReward;
        gc()->timerewards[level] = timeReward;
    }
    int coins() { return world.prefs().getInt("Coins", 0); }
    std::string text(const sb::Ref<sb::Text>& t) const { return t->text; }
    AudioManagerGP& sounds() const { return *AudioManagerGP::instance(); }
};

// Levels count from 0 but the stored value is a number of open levels, so with 3 stored the
// highest open level is index 2.
struct UnlockCase {
    const char* name;
    int storedUnlocked;  // -1: absent
    int level;
    const char* playedWithVideo;  // nullptr: absent
    int expectedUnlocked;
};

class Unlocking : public Results, public ::testing::WithParamInterface<UnlockCase> {};

// No time passes between the win frame and the check, so progress must be stored before the dance
// and the panel.
TEST_P(Unlocking, AWinStoresProgressAtOnce) {
    const UnlockCase& c = GetParam();
    if (c.storedUnlocked >= 0) world.prefs().setInt("UnlockedLevel", c.storedUnlocked);
    if (c.playedWithVideo) world.prefs().setString("LevelPlayWithVideo", c.playedWithVideo);
    ride(c.level);
    win();
    EXPECT_EQ(world.prefs().getInt("UnlockedLevel", 1), c.expectedUnlocked);
    // Both "true" and "false" must read "false" after the win, so a video play cannot carry over
    // to the next level.
    if (c.playedWithVideo) {
        EXPECT_EQ(world.prefs().getString("LevelPlayWithVideo", ""), "false");
    }
}

// Ordinary wins give the larger of the stored count and level + 2, held to 20: 3 open and level 2
// won gives 4, 5 open and level 1 won stays 5, and a stored 25 drops to 20. A win on a video play
// leaves the count alone.
INSTANTIATE_TEST_SUITE_P(Cases, Unlocking,
                         ::testing::Values(UnlockCase{"HighestOpenLevelOpensOneMore", 3, 2, nullptr, 4},
                                           UnlockCase{"OlderLevelOpensNothing", 5, 1, nullptr, 5},
                                           UnlockCase{"FirstWinOfAFreshGame", -1, 0, nullptr, 2},
                                           UnlockCase{"LastLevelStaysAtTwenty", 20, 19, nullptr, 20},
                                           UnlockCase{"NineteenOpenLastButOneWon", 19, 18, nullptr, 20},
                                           UnlockCase{"DamagedCountAboveTwentyComesBack", 25, 3, nullptr, 20},
                                           UnlockCase{"VideoPlayOpensNothing", 3, 5, "true", 3},
                                           UnlockCase{"VideoPlayOfTheHighestLevelOpensNothing", 3, 2, "true", 3},
                                           UnlockCase{"VideoFlagFalseCountsAsAnOrdinaryWin", 3, 2, "false", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks sit on both sides of each step: the splash comes between 0.85 s and 0.95 s after the win
// frame, the panel between 4.95 s and 5.05 s.
TEST_F(Results, WinEndsTheRideThenDancesThenShowsThePanel) {
    ride(0, 5);
    // The alarm is started by hand so that its stopping with the panel can be seen.
    sounds().alertAlarm->play();
    win();
    EXPECT_FALSE(GameplayController::gameWin());
    EXPECT_TRUE(GameplayController::gameEnd());
    // This is the canvas panel held in gc->startController, not the list gc->StartController,
    // whose fourth view is checked further down.
    EXPECT_FALSE(active("StartController"));
    EXPECT_TRUE(log.containsInfo("One Time"));

    world.advance(0.85);
    EXPECT_FALSE(active("SplashImg"));
    world.advance(0.1);
    EXPECT_TRUE(active("SplashImg"));
    EXPECT_FALSE(bikeObject(5).switchedOn());
    EXPECT_FALSE(gc()->StartController[3]->switchedOn());
    EXPECT_TRUE(gc()->endCameraDance->switchedOn());
    EXPECT_TRUE(gc()->playerdance2->switchedOn());
    EXPECT_TRUE(gc()->playerdance->switchedOn());
    EXPECT_TRUE(gc()->playerdance1->switchedOn());
    // The first child of the fireworks is the burst, which the scene builds switched off, so
    // finding it on shows that the win sequence lit it.
    EXPECT_TRUE(gc()->fireWork->child(0)->switchedOn());
    EXPECT_TRUE(sounds().levelComplete->isPlaying());
    EXPECT_FALSE(active("WinPanel"));

    world.advance(4.0);
    EXPECT_FALSE(active("WinPanel"));
    // The alarm outlasts the whole dance; it is silenced with the panel, not with the win flag.
    EXPECT_TRUE(sounds().alertAlarm->isPlaying());
    world.advance(0.1);
    EXPECT_TRUE(active("WinPanel"));
    EXPECT_FALSE(sounds().alertAlarm->isPlaying());
    EXPECT_FALSE(active("GameCompletePanel"));
}

// The odd finish line is built without Player and Player1, so playerdance must stay empty and the
// sequence must cope with that. Dancers count from 1, hence PlayerP6 for bike 5.
TEST_F(Results, OnAnOddLevelOnlyTheBikesDancerDances) {
    ride(1, 5);
    win();
    world.advance(1);
    EXPECT_TRUE(gc()->playerdance2->switchedOn());
    EXPECT_EQ(gc()->playerdance2->name(), "PlayerP6");
    EXPECT_FALSE(gc()->playerdance);
    EXPECT_TRUE(gc()->fireWork->child(0)->switchedOn());
}

// At a time scale of 0.8, five seconds of game time take 6.25 s of real time: 6.2 s gives 4.96 and
// no panel yet, 6.3 s gives 5.04 and the panel.
TEST_F(Results, TheWinPanelComesFiveSecondsOfGameTimeAfterTheFinish) {
    ride(0);
    world.setTimeScale(0.8);  // the finish's slow motion, never put back here
    win();
    world.advance(6.2);
    EXPECT_FALSE(active("WinPanel"));
    world.advance(0.1);
    EXPECT_TRUE(active("WinPanel"));
}

// The net reward is level plus time reward, and shownThreeX is twice the net, because the panel
// has already paid it once. On a loss each part is halved and rounded down by itself: 101 and 51
// give 50 + 25 = 75, where half of 152 would be 76.
struct RewardCase {
    int levelReward, timeReward;
    const char *shownLevel, *shownNet, *shownThreeX;
    int winPays;
    const char *shownLevelF, *shownNetF;
    int lossPays;
};

class Rewards : public Results, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(Rewards, WinPanelShowsAndPaysTheNetReward) {
    const RewardCase& c = GetParam();
    // A balance other than zero shows that the reward is added to the stored coins and does not
    // replace them: 40 + 150 gives 190.
    world.prefs().setInt("Coins", 40);
    ride(4);
    rewards(4, c.levelReward, c.timeReward);
    win();
    world.advance(5.05);
    EXPECT_EQ(text(gc()->levelrwrd), c.shownLevel);
    EXPECT_EQ(text(gc()->netrwrd), c.shownNet);
    EXPECT_EQ(text(gc()->Txtthreex), c.shownThreeX);
    EXPECT_EQ(coins(), 40 + c.winPays);
    EXPECT_TRUE(log.containsInfo(std::to_string(40 + c.winPays)));
}

TEST_P(Rewards, LossPanelShowsAndPaysHalves) {
    const RewardCase& c = GetParam();
    world.prefs().setInt("Coins", 40);
    ride(4);
    rewards(4, c.levelReward, c.timeReward);
    lose();
    EXPECT_TRUE(GameplayController::gameEnd());
    EXPECT_FALSE(GameplayController::gameover());
    // The loss panel has a much shorter wait than the win panel, so just over one second is enough
    // here.
    world.advance(1.05);
    EXPECT_TRUE(active("LosePanel"));
    EXPECT_EQ(text(gc()->levelrwrdF), c.shownLevelF);
    EXPECT_EQ(text(gc()->netrwrdF), c.shownNetF);
    EXPECT_EQ(coins(), 40 + c.lossPays);
}

INSTANTIATE_TEST_SUITE_P(Examples, Rewards,
                         ::testing::Values(RewardCase{100, 50, "100", "150", "300", 150, "50", "75", 75},
                                           RewardCase{101, 51, "101", "152", "304", 152, "50", "75", 75},
                                           RewardCase{0, 0, "0", "0", "0", 0, "0", "0", 0}));

// Only the level reward is doubled, not the time reward: the panel pays 100 + 50, then the video
// adds 2 x 100, which makes 350.
TEST_F(Results, ACompletedDoubleRewardVideoPaysTwiceTheLevelRewardOnce) {
    ride(2);
    rewards(2, 100, 50);
    win();
    world.advance(5.05);
    ASSERT_EQ(coins(), 150);
    ASSERT_TRUE(gc()->reward2xBtn->interactable);
    gc()->Reward2x();
    EXPECT_EQ(services.mediation->rewardedVideosShown, 1);
    EXPECT_TRUE(log.containsInfo("Closed rewarded from: TestNetwork -> Completed True"));
    EXPECT_EQ(text(gc()->levelrwrd), "200");
    EXPECT_EQ(coins(), 350);
    EXPECT_FALSE(gc()->reward2xBtn->interactable);
    // A button that is not interactable refuses the press, and this is what keeps the bonus from
    // being paid twice.
    EXPECT_FALSE(gc()->reward2xBtn->press());
    EXPECT_EQ(coins(), 350);
}

TEST_F(Results, AVideoClosedEarlyPaysNothingAndKeepsTheButton) {
    ride(2);
    rewards(2, 100, 50);
    win();
    world.advance(5.05);
    // The ending has to be chosen before Reward2x(), because the scripted video opens and closes
    // within that call.
    services.mediation->videoEnd = sb::ScriptedAdMediation::VideoEnd::ClosedEarly;
    gc()->Reward2x();
    EXPECT_TRUE(log.containsInfo("Closed rewarded from: TestNetwork -> Completed False"));
    EXPECT_EQ(coins(), 150);
    EXPECT_EQ(text(gc()->levelrwrd), "100");
    EXPECT_TRUE(gc()->reward2xBtn->interactable);
}

TEST_F(Results, NoVideoReadyShowsConnectionErrorFor1point4Seconds) {
    ride(2);
    win();
    world.advance(5.05);
    services.mediation->rewardedVideoReady = false;
    // Both bonus buttons are called by name and must answer alike. The balance is read again for
    // each, so a payment by either one would show.
    for (const char* op : {"Reward2x", "ThreeXCoins"}) {
        const int before = coins();
        ASSERT_TRUE(gc()->call(op));
        ASSERT_TRUE(services.toast->anyShown()) << op;
        EXPECT_EQ(services.toast->lastText(), "Connection Error");
        EXPECT_DOUBLE_EQ(services.toast->lastDuration(), 1.4);
        EXPECT_EQ(coins(), before);
    }
    EXPECT_EQ(services.mediation->rewardedVideosShown, 0);
    EXPECT_EQ(services.toast->history().size(), 2u);
}

// Switched off differs from not ready: there is no video and no message either, and the button
// stays usable.
TEST_F(Results, WithTheVideoSwitchOffTheBonusButtonsDoNothing) {
    ride(2);
    win();
    world.advance(5.05);
    FirebaseInit::adShow_rewardedVideo() = false;
    gc()->Reward2x();
    gc()->ThreeXCoins();
    EXPECT_EQ(services.mediation->rewardedVideosShown, 0);
    EXPECT_FALSE(services.toast->anyShown());
    EXPECT_TRUE(gc()->reward2xBtn->interactable);
}

TEST_F(Results, TheTripleRewardVideoPaysTheBonusThePanelShowsOnce) {
    ride(2);
    rewards(2, 100, 50);
    win();
    world.advance(5.05);
    ASSERT_EQ(text(gc()->Txtthreex), "300");
    gc()->ThreeXCoins();
    EXPECT_EQ(coins(), 450);  // 150 paid with the panel, 300 more: three times the net reward in all
    // The second call must not even open a video, which the count of one below confirms.
    gc()->ThreeXCoins();
    EXPECT_EQ(coins(), 450);
    EXPECT_EQ(services.mediation->rewardedVideosShown, 1);
}

// The video's close callback can arrive when the controller no longer exists, so it must check for
// that before it pays or touches the panel. The close is still logged.
TEST_F(Results, AVideoThatClosesAfterTheLevelHasGonePaysNothing) {
    world.scenes().add("MainMenu", [](sb::Scene&) {});
    ride(2);
    win();
    world.advance(5.05);
    const int before = coins();
    // A held video stays open until closeHeldVideo(), which lets the test leave the level in
    // between.
    services.mediation->videoEnd = sb::ScriptedAdMediation::VideoEnd::Held;
    gc()->Reward2x();
    gc()->HomeBtn();
    world.frames(2, kStep);
    ASSERT_FALSE(GameplayController::instance());
    services.mediation->closeHeldVideo(true);
    EXPECT_TRUE(log.containsInfo("Closed rewarded from: TestNetwork -> Completed True"));
    EXPECT_EQ(coins(), before);
}

// Level 0 pays 100 + 50, far more than the 10 coins of room left, so the sum must be clamped;
// plain int addition would overflow.
TEST_F(Results, TheBalanceStopsAtTheLargest32BitValue) {
    world.prefs().setInt("Coins", INT_MAX - 10);
    ride(0);
    win();
    world.advance(5.05);
    EXPECT_EQ(coins(), INT_MAX);
}

TEST_F(Results, TheLastLevelShowsTheGameCompletePanelToo) {
    ride(19);
    win();
    world.advance(5.05);
    EXPECT_TRUE(active("WinPanel"));
    EXPECT_TRUE(active("GameCompletePanel"));
}

// Levels count from 0 here, so "even" means the index. A stored rateus of 1 stops both asks, while
// an absent value, 0 and 2 do not.
struct ReviewCase {
    int level;
    int rateus;  // -1: absent
    bool asked;  // the store's review
    bool strip;  // the panel's own rating strip
};

class ReviewAfterWin : public Results, public ::testing::WithParamInterface<ReviewCase> {};

// One ask a win: the store's review after wins on even levels, the rating strip after the
// others, neither once the player has chosen RATE NOW.
TEST_P(ReviewAfterWin, OneAskAWinAndNoneOnceRated) {
    const ReviewCase& c = GetParam();
    if (c.rateus >= 0) world.prefs().setInt("rateus", c.rateus);
    ride(c.level);
    win();
    world.advance(5.1);
    EXPECT_EQ(services.review->clientsCreated > 0, c.asked);
    EXPECT_EQ(active("RateUs"), c.strip);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReviewAfterWin,
                         ::testing::Values(ReviewCase{0, -1, true, false}, ReviewCase{2, 0, true, false}, ReviewCase{1, -1, false, true},
                                           ReviewCase{19, -1, false, true}, ReviewCase{2, 1, false, false}, ReviewCase{3, 1, false, false},
                                           ReviewCase{18, 2, true, false}));

// Neither result cancels the other: the loss panel comes after about one second, the win panel
// after about five, and both pay.
TEST_F(Results, WinAndLossInOneFrameRunBothSequences) {
    ride(0);
    GameplayController::gameWin() = true;
    GameplayController::gameover() = true;
    world.frame(kStep);
    EXPECT_FALSE(GameplayController::gameWin());
    EXPECT_FALSE(GameplayController::gameover());
    world.advance(1.05);
    EXPECT_TRUE(active("LosePanel"));
    EXPECT_FALSE(active("WinPanel"));
    world.advance(4.0);
    EXPECT_TRUE(active("WinPanel"));
    // For level 0 the win pays 100 + 50 and the loss half of each, 50 + 25, so the balance is 225.
    EXPECT_EQ(coins(), 150 + 75);
}

TEST_F(Results, LossStopsTheMusicAndTheAlarmAndPlaysTheFailSound) {
    ride(0);
    // Both sounds are started here so that the checks after the loss prove they were stopped.
    sounds().gamePlaySound->play();
    sounds().alertAlarm->play();
    lose();
    EXPECT_FALSE(active("StartController"));
    world.advance(1.05);
    EXPECT_FALSE(sounds().gamePlaySound->isPlaying());
    EXPECT_FALSE(sounds().alertAlarm->isPlaying());
    EXPECT_TRUE(sounds().levelFail->isPlaying());
}

struct AdCase {
    const char* name;
    bool win;
    bool switchOn;
};

class ResultAds : public Results, public ::testing::WithParamInterface<AdCase> {};

// The win and the loss each obey their own switch. The overlay is up as soon as the panel is, and
// the interstitial is asked for within the next second, exactly once.
TEST_P(ResultAds, ThePanelAsksForItsPlacementsInterstitialBehindTheOverlay) {
    const AdCase& c = GetParam();
    (c.win ? FirebaseInit::adShow_levelComplete() : FirebaseInit::adShow_levelFail()) = c.switchOn;
    ride(0);
    c.win ? win() : lose();
    world.advance(c.win ? 5.05 : 1.05);
    EXPECT_EQ(active("BlackImage"), c.switchOn);
    world.advance(1);
    EXPECT_EQ(services.mediation->calls.count("showInterstitial"), c.switchOn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Placements, ResultAds,
                         ::testing::Values(AdCase{"WinOn", true, true}, AdCase{"WinOff", true, false}, AdCase{"LossOn", false, true},
                                           AdCase{"LossOff", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The close button runs the level-complete ad and then goes on as CONTINUE does: to the main
// menu's level list on the next level, once the interstitial has been asked for.
TEST_F(Results, TheCloseButtonRunsTheLevelCompleteAdThenGoesOnAsContinueDoes) {
    world.scenes().add("MainMenu", [](sb::Scene& s) { s.createObject("MenuRoot"); });
    ride(0);
    win();
    world.advance(5.1);
    gc()->closeBTn();
    gc()->closeBTn();  // a second press runs no second ad flow
    EXPECT_TRUE(active("BlackImage"));
    // The close button's ad holds the level for more than half a second but less than one, so the
    // scene must change only after the second check.
    world.advance(0.5);
    EXPECT_TRUE(gc());  // still behind the overlay
    EXPECT_FALSE(world.find("MenuRoot"));
    world.advance(0.5);
    EXPECT_EQ(services.mediation->calls.count("showInterstitial"), 2);  // the panel's own, and the close button's
    EXPECT_TRUE(world.find("MenuRoot"));
    // startLevel() stored 0, so reading 1 shows that the choice moved on to the next level.
    EXPECT_EQ(world.prefs().getInt("SelectedLevel", -1), 1);
    EXPECT_TRUE(GameplayController::fromGamePlay());
}

TEST_F(Results, WithTheWinsAdSwitchedOffTheCloseButtonGoesOnAtOnce) {
    world.scenes().add("MainMenu", [](sb::Scene& s) { s.createObject("MenuRoot"); });
    // The switch has to be off before the win, or the panel would ask for its own interstitial and
    // the count below would not be zero.
    FirebaseInit::adShow_levelComplete() = false;
    ride(0);
    win();
    world.advance(5.1);
    gc()->closeBTn();
    // With no ad to wait for, two frames are enough to change the scene.
    world.frames(2, kStep);
    EXPECT_EQ(services.mediation->calls.count("showInterstitial"), 0);
    EXPECT_TRUE(world.find("MenuRoot"));
    EXPECT_TRUE(GameplayController::fromGamePlay());
}

// Level 0 is even, so this win would ask for the store's review, which is why the missing review
// handler is reported. The panel and the 150 coins must not depend on either object.
TEST_F(Results, ScenesWithoutRegistryOrReviewHandlerStillFinish) {
    ride(0);
    world.destroy(obj("Sounds"));
    world.destroy(obj("Ads"));
    world.frame(kStep);
    win();
    world.advance(5.1);
    EXPECT_TRUE(active("WinPanel"));
    EXPECT_EQ(coins(), 150);
    EXPECT_TRUE(log.containsInfo("GameplayController: no sound registry in this scene, result sounds skipped"));
    EXPECT_TRUE(log.containsInfo("GameplayController: no review handler in this scene, review request skipped"));
}

}  // namespace
