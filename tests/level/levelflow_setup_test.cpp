// Level set-up, the intro's hand-over, the countdown and the ride start.

#include <set>

#include "levelflow_scene.h"

using namespace levelflow;

namespace {

// One row pairs a stored level and vehicle with what the scene must hold after the hand-over. In
// the rows below the cut scene is the level index modulo 4, plus 1: 19 % 4 = 3 gives CutScene4, 10
// % 4 = 2 gives CutScene3. Even indices copy FinishEven and have the two extra dancers, odd ones
// copy FinishOdd and have none. The dancer depends on the vehicle alone: 8 gives PlayerP1 on both
// templates.
struct FinishCase {
    int level;
    int vehicle;
    const char* cutScene;
    const char* copyOf;  // template the finish line is copied from
    const char* dancer;  // the bike's dancer
    bool playersToo;     // "Player" and "Player1" dance as well
};

class FinishLinePick : public LevelFlowTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishLinePick, PicksCutSceneFinishLineAndDancers) {
    const FinishCase c = GetParam();
    startLevel(c.level, c.vehicle);
    for (int i = 1; i <= 4; ++i) {
        std::string name = "CutScene" + std::to_string(i);
        EXPECT_EQ(active(name), name == c.cutScene) << name;
    }
    // "CutScene" is eight characters long, so index 8 is the digit that picks the matching start
    // marker. This holds for single-digit cut scenes.
    reachStartMarker(c.cutScene[8] - '0');
    // The hand-over comes 3 s after the marker, and 0.05 s more puts the checks just behind it.
    // The finish line is looked up after this wait because the hand-over is what places it.
    world.advance(3.05);

    sb::SceneObject* end = gc()->levels[c.level]->findChild("EndPoint");
    ASSERT_NE(end, nullptr);
    // The copy is expected as the first child of EndPoint, so a child placed there ahead of it
    // would make the checks below look at the wrong object.
    sb::SceneObject* copy = end->child(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), c.copyOf);
    EXPECT_TRUE(copy->switchedOn());
    EXPECT_EQ(copy->transform().localPosition(), gc()->finishPoint->transform().localPosition());

    // The dancer is picked from the copy, not from the template, which is why its parent is
    // compared with the copy. It stays switched off after the hand-over, ready but not yet shown.
    ASSERT_TRUE(gc()->playerdance2);
    EXPECT_EQ(gc()->playerdance2->name(), c.dancer);
    EXPECT_EQ(gc()->playerdance2->parent(), copy);
    EXPECT_FALSE(gc()->playerdance2->switchedOn());
    EXPECT_EQ(gc()->fireWork.get(), copy->findChild("FireWork"));
    EXPECT_EQ(gc()->endCameraDance.get(), copy->child(0));
    if (c.playersToo) {
        ASSERT_TRUE(gc()->playerdance && gc()->playerdance1);
        EXPECT_EQ(gc()->playerdance->name(), "Player");
        EXPECT_EQ(gc()->playerdance1->name(), "Player1");
        EXPECT_FALSE(gc()->playerdance->switchedOn());
        EXPECT_FALSE(gc()->playerdance1->switchedOn());
    } else {
        EXPECT_FALSE(gc()->playerdance);
        EXPECT_FALSE(gc()->playerdance1);
    }
    // The other dancers of the copy are left as the template has them.
    int shown = 0;
    // Each switched-on dancer adds one to the sum. Of the six, the chosen one has just been found
    // switched off, so five means that picking it touched no other.
    for (int i = 1; i <= 6; ++i) shown += copy->findChild("PlayerP" + std::to_string(i))->switchedOn();
    EXPECT_EQ(shown, 5);
}

INSTANTIATE_TEST_SUITE_P(Levels, FinishLinePick,
                         ::testing::Values(FinishCase{0, 5, "CutScene1", "FinishEven", "PlayerP6", true},
                                           FinishCase{19, 8, "CutScene4", "FinishOdd", "PlayerP1", false},
                                           FinishCase{0, 8, "CutScene1", "FinishEven", "PlayerP1", true},
                                           FinishCase{19, 5, "CutScene4", "FinishOdd", "PlayerP6", false},
                                           FinishCase{5, 4, "CutScene2", "FinishOdd", "PlayerP2", false},
                                           FinishCase{10, 7, "CutScene3", "FinishEven", "PlayerP4", true},
                                           FinishCase{15, 3, "CutScene4", "FinishOdd", "PlayerP5", false},
                                           FinishCase{12, 6, "CutScene1", "FinishEven", "PlayerP3", true}));

TEST_F(LevelFlowTest, NoStoredLevelMeansTheFirstLevel) {
    startLevel(-1, -1);
    EXPECT_EQ(gc()->levelcount->text, "1");
    EXPECT_TRUE(active("Level1"));
    EXPECT_FALSE(active("Level2"));
    EXPECT_TRUE(active("CutScene1"));
    EXPECT_FALSE(active("Controls"));
}

TEST_F(LevelFlowTest, LevelCounterShowsTheIndexPlusOne) {
    // Index 13 shows as 14 and opens Level14, while the cut scene wraps round: 13 % 4 = 1, hence
    // CutScene2.
    startLevel(13, 0);
    EXPECT_EQ(gc()->levelcount->text, "14");
    EXPECT_TRUE(active("Level14"));
    EXPECT_TRUE(active("CutScene2"));
}

// Independent draws may put the same sticker on two spots, so a repeat is wanted here, not an
// error. Fixed seeds keep the outcome the same from run to run. Over eight seeds at least one
// set-up must hold a repeat and at least two must differ, which a shuffle without repeats or a
// fixed pattern would not meet.
TEST_F(LevelFlowTest, StickersAreDrawnIndependentlyForEachSpot) {
    std::set<std::string> allowed;
    for (int i = 0; i < 6; ++i) allowed.insert("sticker/" + std::to_string(i));
    bool someRepeat = false;
    std::set<std::vector<std::string>> patterns;
    for (int seed = 1; seed <= 8; ++seed) {
        // The seed has to be set before the set-up, since the stickers are drawn while the level
        // starts.
        world.random().reseed(static_cast<std::uint64_t>(seed));
        startLevel(0, 0);
        std::vector<std::string> drawn;
        for (auto& spot : gc()->baseSticker) drawn.push_back(spot->sprite.name);
        for (auto& d : drawn) EXPECT_TRUE(allowed.count(d)) << d;
        // A set drops duplicates, so it is smaller than the list exactly when two spots got the
        // same sticker. The flag gathers this over the seeds, as a single seed may well give no
        // repeat.
        someRepeat |= std::set<std::string>(drawn.begin(), drawn.end()).size() < drawn.size();
        patterns.insert(drawn);
    }
    EXPECT_TRUE(someRepeat);
    EXPECT_GT(patterns.size(), 1u);
}

TEST_F(LevelFlowTest, BannerAtTopRightOnlyWhileItsSwitchIsOn) {
    startLevel(0, 0);
    ASSERT_EQ(services.mediation->bannersShown.size(), 1u);
    EXPECT_EQ(services.mediation->bannersShown[0].first, sb::BannerPosition::TOPRIGHT);
    EXPECT_EQ(services.mediation->bannersShown[0].second, sb::BannerType::Banner);

    FirebaseInit::adShow_banner() = false;
    startLevel(0, 0);
    // The list of shown banners runs on across both set-ups, so a count still at 1 means that the
    // second one asked for no banner.
    EXPECT_EQ(services.mediation->bannersShown.size(), 1u);
}

TEST_F(LevelFlowTest, SetUpResetsChanceAndFromGamePlayButNotTheFlags) {
    // These values are static and outlive a scene, so they can be dirtied before the level starts,
    // as an earlier ride would leave them.
    GameplayController::chance() = 3;
    GameplayController::fromGamePlay() = true;
    GameplayController::gameWin() = GameplayController::gameover() = true;
    GameplayController::gamestarted() = GameplayController::gameEnd() = true;
    startLevel(2, 1);
    EXPECT_EQ(GameplayController::chance(), 0);
    EXPECT_FALSE(GameplayController::fromGamePlay());
    // Still standing from an earlier ride: the hand-over clears them.
    EXPECT_TRUE(GameplayController::gamestarted());
    EXPECT_TRUE(GameplayController::gameEnd());

    reachStartMarker(3);
    // At 2.9 s the old flags must still stand, and at 3.05 s they must be gone. The pair of checks
    // ties the clearing to the hand-over at 3 s rather than to the marker.
    world.advance(2.9);
    EXPECT_TRUE(GameplayController::gamestarted());
    world.advance(0.15);
    EXPECT_FALSE(GameplayController::gameWin());
    EXPECT_FALSE(GameplayController::gameover());
    EXPECT_FALSE(GameplayController::gamestarted());
    EXPECT_FALSE(GameplayController::gameEnd());
}

// The intro reaches its marker; 3 s later the hand-over; 1 s later the ride; 1 s later the riders.
struct TimelineCase {
    double timeScale;  // at the marker; the hand-over puts it back to 1
};

// The same timeline is run at normal speed and at 0.8, to show that the wait for the hand-over
// follows the world's time scale and that the later waits start again from full speed.
class Timeline : public LevelFlowTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(Timeline, HandOverRideStartAndRidersInGameTime) {
    startLevel(4, 2);
    sb::SceneObject& ai = *gc()->AiBike;
    const sb::Vec3 aiStart = ai.transform().position();
    EXPECT_FALSE(ai.findComponent<sb::PathFollower>()->enabled());
    EXPECT_FALSE(gc()->AiBike2->findComponent<sb::PathFollower>()->enabled());

    world.setTimeScale(GetParam().timeScale);
    reachStartMarker(1);
    // The wait is 3 s of game time while the world is advanced in real time. At a scale of 0.8
    // that makes 3 / 0.8 = 3.75 real seconds, so the checks fall at 3.70 and 3.80.
    const double handOver = 3.0 / GetParam().timeScale;  // real seconds
    world.advance(handOver - 0.05);
    EXPECT_TRUE(active("CutScene1"));
    EXPECT_FALSE(bikeObject(2).switchedOn());
    world.advance(0.1);
    EXPECT_FALSE(active("CutScene1"));
    ASSERT_TRUE(bikeObject(2).switchedOn());
    EXPECT_FALSE(bikeObject(0).switchedOn());
    EXPECT_NEAR(glm::distance(bikeObject(2).transform().position(), gc()->target->transform().position()), 0, 1e-4);
    // For unit quaternions a dot product of 1 means the same rotation, so the bike must face the
    // way the target does as well as stand on it.
    EXPECT_NEAR(glm::dot(bikeObject(2).transform().rotation(), gc()->target->transform().rotation()), 1, 1e-4);
    EXPECT_TRUE(active("Waypoints5"));
    EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);

    // The clock now stands about 0.05 s past the hand-over, so the checks from here on fall at
    // 0.95 and 1.05 s for the ride start, then at 1.95 and 2.05 s for the riders. The scale is
    // back at 1, so both cases share these numbers.
    world.advance(0.9);
    EXPECT_FALSE(active("Controls"));
    EXPECT_FALSE(GameplayController::gamestarted());
    world.advance(0.1);
    EXPECT_TRUE(active("Controls"));
    EXPECT_TRUE(active("StartController"));
    EXPECT_TRUE(GameplayController::gamestarted());
    EXPECT_FALSE(ai.findComponent<sb::PathFollower>()->enabled());

    world.advance(0.9);
    EXPECT_FALSE(ai.findComponent<sb::PathFollower>()->enabled());
    // Exact equality is meant: until its path follower is enabled the rider must not have moved at
    // all.
    EXPECT_EQ(ai.transform().position(), aiStart);
    world.advance(0.1);
    EXPECT_TRUE(ai.findComponent<sb::PathFollower>()->enabled());
    EXPECT_TRUE(gc()->AiBike2->findComponent<sb::PathFollower>()->enabled());
    world.advance(0.5);
    EXPECT_GT(ai.transform().position().z, aiStart.z + 1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, Timeline, ::testing::Values(TimelineCase{1.0}, TimelineCase{0.8}));

TEST_F(LevelFlowTest, TheFirstRideAfterLaunchStartsWithAnIdleClock) {
    startLevel(0, 0);
    EXPECT_FALSE(GameplayController::gamestarted());
    reachStartMarker(1);
    // This is past the hand-over at 3 s and just short of the ride start at 4 s, so neither the
    // set-up nor the hand-over may start the clock.
    world.advance(3.95);
    EXPECT_FALSE(GameplayController::gamestarted());
}

// Each list names the indices that must be on after the step, and every other index must be off.
// That way a view or digit left over from the step before fails the case.
struct CountdownCase {
    const char* step;
    std::vector<int> viewsShown;  // of StartController, after the step
    std::vector<int> digitsShown;
    const char* clip;
};

class Countdown : public LevelFlowTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdown, EachStepHidesThePreviousAndShowsTheNext) {
    startLevel(0, 0);
    // Before the countdown the ride camera (view 3) is on, nothing else.
    auto& c = GetParam();
    const std::string steps[] = {"FirstCam", "SecondCam", "ThirdCam"};
    // The steps are called in order up to and including the one under test, because each has to
    // undo its predecessor. For SecondCam, FirstCam runs first, and view 0 and digit 0 must then
    // be off again.
    for (const auto& s : steps) {
        ASSERT_TRUE(gc()->call(s));
        if (s == c.step) break;
    }
    for (int i = 0; i < 4; ++i) {
        bool expected = std::find(c.viewsShown.begin(), c.viewsShown.end(), i) != c.viewsShown.end();
        EXPECT_EQ(gc()->StartController[i]->switchedOn(), expected) << "view " << i;
    }
    for (int i = 0; i < 3; ++i) {
        bool expected = std::find(c.digitsShown.begin(), c.digitsShown.end(), i) != c.digitsShown.end();
        EXPECT_EQ(gc()->startDigit[i]->switchedOn(), expected) << "digit " << i;
    }
    // Stops the test here if no clip was played, since taking the last element of an empty list is
    // undefined.
    ASSERT_FALSE(gc()->sound->oneShots().empty());
    EXPECT_EQ(gc()->sound->oneShots().back().clip.name, c.clip);
    EXPECT_EQ(gc()->sound->oneShotCount(c.clip), 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, Countdown,
                         ::testing::Values(CountdownCase{"FirstCam", {0}, {0}, "count/3"}, CountdownCase{"SecondCam", {1}, {1}, "count/2"},
                                           CountdownCase{"ThirdCam", {2}, {2}, "count/1"}));

TEST_F(LevelFlowTest, AnIntroTimelineCallsTheCountdownByName) {
    startLevel(0, 0);
    auto& timeline = gc()->object().addComponent<sb::KeyframeAnimation>();
    timeline.events = {{0.5f, "FirstCam", {}}, {1.0f, "SecondCam", {}}, {1.5f, "ThirdCam", {}}};
    // At 0.6 s only the event at 0.5 s has passed. One second later, at 1.6 s, the other two have
    // as well, so the digits must have moved on from 3 to 1 with each clip played once.
    world.advance(0.6);
    EXPECT_TRUE(active("Digit3"));
    world.advance(1.0);
    EXPECT_FALSE(active("Digit3"));
    EXPECT_FALSE(active("Digit2"));
    EXPECT_TRUE(active("Digit1"));
    for (const char* clip : {"count/3", "count/2", "count/1"}) EXPECT_EQ(gc()->sound->oneShotCount(clip), 1) << clip;
}

// Any key skips the intro, before its marker or in its countdown: at once, the state its own
// hand-over reaches (the timeline's countdown run through without its clips), one hand-over only,
// and the ride a second later as ever. After the hand-over it does nothing.
struct SkipCase {
    const char* what;
    double afterMarker;  // seconds; negative: before the marker
};

class SkipIntro : public LevelFlowTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipIntro, LandsOnTheHandOverAtOnceAndOnlyOnce) {
    startLevel(0, 2);
    auto& timeline = gc()->object().addComponent<sb::KeyframeAnimation>();
    timeline.events = {{0.5f, "FirstCam", {}}, {1.5f, "SecondCam", {}}, {2.5f, "ThirdCam", {}}};
    // The timeline must not run by itself. It takes the place of the intro rider's animation,
    // which reaching the marker enables, so in the case before the marker it has not started when
    // the skip comes.
    timeline.setEnabled(false);
    introRider(1).findComponent<CutSceneScript>()->animPlay = &timeline;
    if (GetParam().afterMarker >= 0) {
        reachStartMarker(1);
        world.advance(GetParam().afterMarker);
    }
    // Taken just before the skip, since the countdown may already have been heard in part: at 1.6
    // s the events at 0.5 and 1.5 s have passed.
    const std::size_t clips = gc()->sound->oneShots().size();
    ASSERT_TRUE(active("CutScene1"));
    ASSERT_TRUE(gc()->call("SkipIntro"));

    EXPECT_FALSE(gc()->introRunning());
    EXPECT_FALSE(active("CutScene1"));
    ASSERT_TRUE(bikeObject(2).switchedOn());
    EXPECT_NEAR(glm::distance(bikeObject(2).transform().position(), gc()->target->transform().position()), 0, 1e-4);
    EXPECT_TRUE(active("Waypoints1"));
    EXPECT_TRUE(active("Digit1"));
    EXPECT_FALSE(active("Digit2"));
    EXPECT_FALSE(active("Digit3"));
    EXPECT_TRUE(gc()->StartController[2]->switchedOn());
    EXPECT_FALSE(gc()->StartController[3]->switchedOn());
    // The skip has to carry the timeline to its last event at 2.5 s and stop it there. If it
    // played on, the countdown steps could change cameras and digits after the hand-over.
    EXPECT_DOUBLE_EQ(timeline.time(), 2.5);
    EXPECT_FALSE(timeline.isPlaying());
    EXPECT_EQ(gc()->sound->oneShots().size(), clips);  // seen, not heard
    EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);

    sb::SceneObject* end = gc()->levels[0]->findChild("EndPoint");
    world.advance(0.95);
    EXPECT_FALSE(active("Controls"));
    world.advance(0.1);
    EXPECT_TRUE(active("Controls"));
    EXPECT_TRUE(GameplayController::gamestarted());
    // Past where the marker's own hand-over would have come: it does not come again.
    world.advance(3.5);
    // The call is still accepted after the hand-over but must have no effect. The number of finish
    // lines is what shows it: a repeated hand-over would add a second copy, while the cleared
    // gamestarted would be set again by the ride start a second later, within the 1.5 s that
    // follow.
    ASSERT_TRUE(gc()->call("SkipIntro"));
    world.advance(1.5);
    EXPECT_EQ(end->transform().children().size(), 1u);
    EXPECT_TRUE(GameplayController::gamestarted());
}

INSTANTIATE_TEST_SUITE_P(When, SkipIntro,
                         ::testing::Values(SkipCase{"before the marker", -1}, SkipCase{"at the marker", 0},
                                           SkipCase{"in the countdown", 1.6}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in parameter
                             // names, so the spaces go: "in the countdown" becomes
                             // "inthecountdown".
                             std::string n = info.param.what;
                             std::erase(n, ' ');
                             return n;
                         });

TEST_F(LevelFlowTest, ARestartAtOnceStartsTheNextSetUpAtTheHandOver) {
    startLevel(3, 0);
    gc()->RestartAtOnce();
    EXPECT_TRUE(GameplayController::restartAtOnce());
    // The request is a static flag, so it lasts into the next set-up, which must use it up. If it
    // stayed set, later starts would skip their intro too. A few frames suffice to get there, with
    // no wait for a marker.
    world.frames(3, kStep);
    EXPECT_FALSE(GameplayController::restartAtOnce());
    EXPECT_FALSE(active("CutScene4"));
    EXPECT_TRUE(bikeObject(0).switchedOn());
    EXPECT_TRUE(active("Waypoints4"));
    EXPECT_EQ(services.mediation->interstitialsShown, 0);
    world.advance(1.0);
    EXPECT_TRUE(active("Controls"));
}

TEST_F(LevelFlowTest, CoinDisplayFollowsTheBalanceEveryFrame) {
    startLevel(0, 0);
    EXPECT_EQ(gc()->coinsTxt->text, "0");
    world.prefs().setInt("Coins", 1234);
    world.frame(kStep);
    EXPECT_EQ(gc()->coinsTxt->text, "1234");
}

// --- the intro rider

TEST_F(LevelFlowTest, IntroRiderShowsTheChosenBikeAndRidesToItsTargetWithoutOvershoot) {
    startLevel(0, 3);
    sb::SceneObject& rider = introRider(1);
    auto& script = *rider.findComponent<CutSceneScript>();
    for (int b = 0; b < kBikes; ++b) EXPECT_EQ(script.Dummy[b]->switchedOn(), b == 3) << b;

    const sb::Quat turn = sb::quatFromEuler({0, 30, 0});
    rider.transform().setRotation(turn);
    rider.transform().setPosition({0, 0, 0});
    world.frame(0.1);  // 10 units/s
    EXPECT_NEAR(rider.transform().position().z, 1.0f, 1e-4);
    // At 10 units/s five seconds would cover 50 units, well beyond the target. Standing exactly on
    // it shows that the last step is cut to the distance left.
    world.advance(5);
    EXPECT_EQ(rider.transform().position(), script.target->transform().position());
    EXPECT_NEAR(glm::dot(rider.transform().rotation(), turn), 1, 1e-5);

    // The target moved on: the rider follows it.
    script.target->transform().setPosition({0, 0, 31});
    // Half a unit in 0.05 s, from 30 to 30.5. The rider reads the target's position anew as it
    // moves, so arriving once does not end the ride.
    world.frame(0.05);
    EXPECT_NEAR(rider.transform().position().z, 30.5f, 1e-4);
}

TEST_F(LevelFlowTest, OnlyTheStartMarkerStartsTheAnimationAndTheHandOver) {
    startLevel(0, 0);
    sb::SceneObject& rider = introRider(1);
    auto* anim = rider.findComponent<CutSceneScript>()->animPlay.get();
    sb::SceneObject& other = world.createObject("Rock");
    other.setTag("");
    // This entry comes from an object that is not the marker. It must neither enable the animation
    // nor schedule the hand-over, otherwise anything the rider brushes on its way would cut the
    // intro short.
    sb::physics::sendTriggerEntry(other, rider);
    EXPECT_FALSE(anim->enabled());
    EXPECT_FALSE(gc()->isScheduled("CutSceneOff"));

    reachStartMarker(1);
    EXPECT_TRUE(anim->enabled());
    EXPECT_TRUE(gc()->isScheduled("CutSceneOff"));
}

TEST_F(LevelFlowTest, EveryEntryOfTheMarkerAsksForAnotherHandOver) {
    startLevel(0, 0);
    reachStartMarker(1);
    // The marker is entered at 0 s and again at 1 s, and each entry keeps its own 3 s wait. The
    // hand-overs therefore come at 3 and 4 s, and the checks at 3.05 and 4.05 s find one finish
    // line, then two.
    world.advance(1);
    reachStartMarker(1);
    world.advance(2.05);  // the first hand-over
    sb::SceneObject* end = gc()->levels[0]->findChild("EndPoint");
    EXPECT_EQ(end->transform().childCount(), 1u);
    world.advance(1.0);  // the second: a second finish line
    EXPECT_EQ(end->transform().childCount(), 2u);
}

TEST_F(LevelFlowTest, AMissingEndPointIsNamedAndTheHandOverGoesOn) {
    startLevel(1, 0);
    world.destroy(*gc()->levels[1]->findChild("EndPoint"));
    world.frame(kStep);
    reachStartMarker(2);
    world.advance(3.05);
    // The message gives the index as stored, so level 1 here is the one the counter shows as 2. A
    // missing EndPoint costs the finish line alone: the bike is still placed and the ride starts
    // on time.
    EXPECT_TRUE(log.containsError("GameplayController: level 1 has no child \"EndPoint\"; no finish line placed"));
    EXPECT_TRUE(bikeObject(0).switchedOn());
    world.advance(1);
    EXPECT_TRUE(GameplayController::gamestarted());
}

}  // namespace
