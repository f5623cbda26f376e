// Pause and resume, restart, home, continue, and the rating panel's answers.

#include "levelflow_scene.h"

using namespace levelflow;

namespace {

// Starts each test in a running ride on the fourth level with bike 1, and adds a bare menu scene
// so that leaving the ride can be observed.
class Panels : public LevelFlowTest {
protected:
    void SetUp() override {
        world.scenes().add("MainMenu", [](sb::Scene& s) { s.createObject("MenuRoot"); });
        startLevel(3, 1);
        // Level 3 counted from 0 is marker 4 counted from 1.
        reachStartMarker(4);
        world.advance(4.05);
        ASSERT_TRUE(GameplayController::gamestarted());
        // Points into the scene loaded here, so it must not be used after a test has restarted or
        // left that scene.
        body = bikeObject(1).findComponent<sb::PhysicsBody>();
    }
    // Tells the scenes apart by an object that each one holds, and gives "?" when neither object
    // is found.
    std::string activeScene() const { return world.find("MenuRoot") ? "MainMenu" : world.find("LevelController") ? "GamePlay" : "?"; }
    // The cast is to a reference, so it throws std::bad_cast if the world uses another kind of
    // link opener.
    const std::vector<std::string>& links() { return dynamic_cast<sb::RecordingLinkOpener&>(world.links()).opened(); }
    // Shows the medium rectangle as a pause or result panel would.
    void showMediumRectangle() {
        SideBannerAds::ShowOnInstance();
        world.frames(2, kStep);
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_FALSE(services.network->views.empty());
        ASSERT_TRUE(services.network->views.back()->visible);
    }
    sb::PhysicsBody* body = nullptr;
};

TEST_F(Panels, PauseFreezesTheBikeShowsThePanelAndStopsTime) {
    body->setVelocity({0, 1, 12});
    gc()->PauseBtn();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(active("PausePanel"));
    EXPECT_DOUBLE_EQ(world.timeScale(), 0.0);
    // The pause ad waits in real time, so it still comes while the game stands.
    EXPECT_TRUE(active("BlackImage"));
    world.advance(1);
    EXPECT_EQ(services.mediation->calls.count("showInterstitial"), 1);
}

TEST_F(Panels, ResumeLetsTheRideGoOnAtTheSpeedItHad) {
    body->setVelocity({0, 1, 12});
    body->setAngularVelocity(0.5f);
    gc()->PauseBtn();
    gc()->PauseBtn();  // pressed twice: still resumes with the first speed
    showMediumRectangle();
    gc()->ResumeBtn();
    EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);
    EXPECT_FALSE(active("PausePanel"));
    EXPECT_FALSE(services.network->views.back()->visible);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(body->velocity(), sb::Vec3(0, 1, 12));
    EXPECT_FLOAT_EQ(body->angularVelocity(), 0.5f);
}

TEST_F(Panels, ResumeLeavesABikeThatWasAlreadyHeldStill) {
    // PauseBtn makes the body kinematic as well, so ResumeBtn can tell this case apart only by
    // what was noted before the pause.
    body->setKinematic(true);  // the finish drift had stopped it
    gc()->PauseBtn();
    gc()->ResumeBtn();
    EXPECT_TRUE(body->isKinematic());
}

TEST_F(Panels, PauseAndResumeInsideSlowMotionEndItEarlyButThePictureHidesOnTime) {
    CamChange& rig = zones(1);
    sb::SceneObject& stunt = world.createObject("Stunt");
    // Entering an object with this tag starts the slow motion at time scale 0.8 and shows the side
    // picture.
    stunt.setTag("sidecam");
    enter(stunt, 1);
    world.advance(0.5);  // 0.4 s of game time at 0.8
    gc()->PauseBtn();
    world.advance(3);  // no game time passes
    EXPECT_TRUE(rig.sideimg->switchedOn());
    gc()->ResumeBtn();
    EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);
    // The picture is timed in game seconds: 0.4 before the pause, 0 during it, then 1.55 at full
    // speed make 1.95, so it still shows. The next 0.1 makes 2.05, past its end at 2 s.
    world.advance(1.55);
    EXPECT_TRUE(rig.sideimg->switchedOn());
    world.advance(0.1);
    EXPECT_FALSE(rig.sideimg->switchedOn());
}

// `op` is the method name handed to call(), and `scene` is what activeScene() must give once the
// load is done.
struct LeaveCase {
    const char* name;
    const char* op;
    const char* scene;
};

class Leaving : public Panels, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, FromAPausedGameTimeIsBackBeforeTheSceneChanges) {
    gc()->PauseBtn();
    showMediumRectangle();
    ASSERT_TRUE(gc()->call(GetParam().op));
    // Checked here before the load and again after it: the time scale belongs to the world and not
    // to the scene, so a 0 left behind would leave the next scene standing still.
    EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);
    EXPECT_FALSE(services.network->views.back()->visible);
    EXPECT_EQ(activeScene(), "GamePlay");  // the load happens at the end of the frame
    world.frames(3, kStep);
    EXPECT_EQ(activeScene(), GetParam().scene);
    EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);
}

// The last argument takes each test's suffix from the case name, which therefore has to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ops, Leaving,
                         ::testing::Values(LeaveCase{"Restart", "RestartBtn", "GamePlay"}, LeaveCase{"Home", "HomeBtn", "MainMenu"},
                                           LeaveCase{"Continue", "LevelCompleteContinue", "MainMenu"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Panels, RestartStartsTheSameLevelFromItsSetUp) {
    // A static value outlives the scene, so it is set to 2 to show that the restart brings it back
    // to 0.
    GameplayController::chance() = 2;
    gc()->RestartBtn();
    world.frames(3, kStep);
    ASSERT_TRUE(gc());
    EXPECT_EQ(GameplayController::chance(), 0);
    EXPECT_TRUE(active("Level4"));
    EXPECT_TRUE(active("CutScene4"));
    EXPECT_FALSE(GameplayController::fromGamePlay());
}

TEST_F(Panels, HomeAsksForAnInterstitialOnlyWhileItsSwitchIsOn) {
    gc()->HomeBtn();
    EXPECT_EQ(services.mediation->calls.count("showInterstitial"), 1);
    EXPECT_EQ(services.mediation->interstitialsShown, 1);
    EXPECT_FALSE(GameplayController::fromGamePlay());
}

TEST_F(Panels, HomeWithTheSwitchOffGoesStraightToTheMenu) {
    FirebaseInit::adShow_backToMM() = false;
    gc()->HomeBtn();
    world.frames(2, kStep);
    EXPECT_EQ(services.mediation->calls.count("showInterstitial"), 0);
    EXPECT_EQ(activeScene(), "MainMenu");
}

TEST_F(Panels, HomeStillLeavesWhenNoInterstitialIsReady) {
    // Leaving must not depend on an ad: with none ready, the menu still has to be there two frames
    // later.
    services.mediation->interstitialReady = false;
    gc()->HomeBtn();
    world.frames(2, kStep);
    EXPECT_EQ(activeScene(), "MainMenu");
}

struct ContinueCase {
    int selected;
    int next;
};

class Continue : public Panels, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(Continue, GoesToTheLevelListOnTheNextLevel) {
    // The level loaded by SetUp stays 3 in every case, so a result such as 0 to 1 shows that the
    // next level is worked out from the stored number.
    world.prefs().setInt("SelectedLevel", GetParam().selected);
    gc()->LevelCompleteContinue();
    EXPECT_EQ(world.prefs().getInt("SelectedLevel", -1), GetParam().next);
    EXPECT_EQ(world.prefs().getInt("carselect", 0), 1);
    EXPECT_EQ(world.prefs().getString("LevelPlayWithVideo", ""), "false");
    EXPECT_TRUE(GameplayController::fromGamePlay());
    world.frames(2, kStep);
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_TRUE(GameplayController::fromGamePlay());  // for the menu to read and clear
}

// 18 is the last number that moves on, to 19; 19 stays where it is, since there is no later level
// to go to.
INSTANTIATE_TEST_SUITE_P(Levels, Continue,
                         ::testing::Values(ContinueCase{0, 1}, ContinueCase{3, 4}, ContinueCase{18, 19}, ContinueCase{19, 19}));

TEST_F(Panels, ContinueResetsAVideoPlay) {
    world.prefs().setString("LevelPlayWithVideo", "true");
    gc()->LevelCompleteContinue();
    EXPECT_EQ(world.prefs().getString("LevelPlayWithVideo", ""), "false");
}

TEST_F(Panels, RateNowStoresTheAnswerOpensTheStoreAndEndsLaterRequests) {
    gc()->rateus->setSwitchedOn(true);
    gc()->RateNow();
    EXPECT_FALSE(active("RateUs"));
    EXPECT_EQ(world.prefs().getInt("rateus", 0), 1);
    // Must be fatal, because the next line reads the first element.
    ASSERT_EQ(links().size(), 1u);
    EXPECT_EQ(links()[0], services.settings->storePageLink);

    // A later win on an even level asks the store for nothing.
    world.prefs().setInt("SelectedLevel", 2);
    // The restart loads the level stored just above, number 2, which is why marker 3 is the one to
    // reach.
    gc()->RestartBtn();
    world.frames(3, kStep);
    reachStartMarker(3);
    world.advance(4.05);
    // The win flag is set by hand in place of riding to the finish; 5.1 s are enough for the win
    // panel to appear, the point by which a review request would have been made.
    GameplayController::gameWin() = true;
    world.advance(5.1);
    EXPECT_TRUE(active("WinPanel"));
    EXPECT_EQ(services.review->clientsCreated, 0);
}

TEST_F(Panels, NotNowOnlyHidesThePanel) {
    gc()->rateus->setSwitchedOn(true);
    gc()->NotNow();
    EXPECT_FALSE(active("RateUs"));
    EXPECT_EQ(world.prefs().getInt("rateus", 0), 0);
    EXPECT_TRUE(links().empty());
}

TEST_F(Panels, MoreGamesOpensTheDeveloperPage) {
    gc()->MoreGame();
    ASSERT_EQ(links().size(), 1u);
    EXPECT_EQ(links()[0], services.settings->developerPageLink);
}

TEST_F(Panels, NoneOfTheButtonsClearsTheLevelFlags) {
    // With gamestarted already true from SetUp, both flags are set before the loop, so a button
    // that cleared either one would show.
    GameplayController::gameEnd() = true;
    for (const char* op : {"PauseBtn", "ResumeBtn", "NotNow", "MoreGame", "RateNow"}) ASSERT_TRUE(gc()->call(op)) << op;
    EXPECT_TRUE(GameplayController::gameEnd());
    EXPECT_TRUE(GameplayController::gamestarted());
}

}  // namespace
