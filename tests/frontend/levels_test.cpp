/*
 * Checks how the level list turns the stored count of unlocked levels into open buttons, locks and
 * a visible group, and how choosing a level leads on to the loading screen. Tests write the count,
 * show the list for one frame and then press buttons or call the handler directly. Level indices
 * start at 0 while object names and the stored count start at 1, so index 14 is the button
 * Level15. Playing a locked level for a rewarded video is followed to the gameplay scene and also
 * through the ways in which it can fail.
 */
#include <gtest/gtest.h>

#include "frontend_scenes.h"
#include "shared/PrefsHandler.h"

using namespace sb;
using namespace fetest;

namespace {

class LevelListTest : public FrontEndTest {
protected:
    void SetUp() override {
        registerScenes(buildMenuParts);
        open("MainMenu");
    }
    // The count must be stored before this call, since the list takes it up when it is shown.
    void showList() {
        must(world, "LevelSelectionPanel").setSwitchedOn(true);
        world.frame(kStep);
    }
    // Takes an index from 0 and looks up names from 1, so 14 reads Level15 and Lock15. A level
    // must have either a playable button or a visible lock; both or neither fails the test.
    bool isOpen(int index) {
        std::string n = std::to_string(index + 1);
        bool playable = buttonOf(world, "Level" + n).interactable;
        bool locked = shown(world, "Lock" + n);
        EXPECT_NE(playable, locked) << "level " << n << " is half open";
        return playable;
    }
    // Counts open levels from the start up to the first locked one, then requires all after it to
    // be locked. With 10 stored it stops at index 10 and returns 10; a gap in the order fails
    // instead of being counted.
    int openLevels() {
        int n = 0;
        while (n < kLevels && isOpen(n)) ++n;
        for (int i = n; i < kLevels; ++i) EXPECT_FALSE(isOpen(i)) << "level " << i + 1 << " opened out of order";
        return n;
    }
    PreferenceStore& prefs() { return world.prefs(); }
};

TEST_F(LevelListTest, OpensTheStoredCountOfLevelsAndTheGroupThatHoldsTheLast) {
    struct Case {
        const char* name;
        int stored;  // -1: absent
        // The value the store must hold once the list has been shown, as showing it writes a
        // corrected count back.
        int repaired;
        int open;
        bool secondGroup;
    };
    // 10 and 11 sit on either side of the change of group, a missing count becomes 1 and 25 is cut
    // down to 20. The empty store has to come first: preferences last through the loop and no case
    // removes the key.
    const Case cases[] = {
        {"empty store", -1, 1, 1, false}, {"ten open", 10, 10, 10, false}, {"eleven open", 11, 11, 11, true},
        {"all open", 20, 20, 20, true},   {"too many", 25, 20, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored >= 0) prefs().setInt("UnlockedLevel", c.stored);
        open("MainMenu");  // the menu scene loads afresh, every level locked
        showList();
        EXPECT_EQ(prefs().getInt("UnlockedLevel"), c.repaired);
        EXPECT_EQ(openLevels(), c.open);
        EXPECT_EQ(shown(world, "LevelsGroup2"), c.secondGroup);
        EXPECT_EQ(shown(world, "LevelsGroup1"), !c.secondGroup);
        EXPECT_EQ(buttonOf(world, "LeftArrow").interactable, c.secondGroup);
        EXPECT_EQ(buttonOf(world, "RightArrow").interactable, !c.secondGroup);
    }
}

TEST_F(LevelListTest, ArrowsSwitchTheGroups) {
    // With 4 open the list starts on the first group, so the left arrow has nowhere to go.
    prefs().setInt("UnlockedLevel", 4);
    showList();
    EXPECT_FALSE(press(world, "LeftArrow"));
    EXPECT_TRUE(press(world, "RightArrow"));
    EXPECT_TRUE(shown(world, "LevelsGroup2"));
    EXPECT_FALSE(shown(world, "LevelsGroup1"));
    EXPECT_FALSE(buttonOf(world, "RightArrow").interactable);
    EXPECT_TRUE(press(world, "LeftArrow"));
    EXPECT_TRUE(shown(world, "LevelsGroup1"));
    EXPECT_FALSE(buttonOf(world, "LeftArrow").interactable);
}

TEST_F(LevelListTest, ChoosingAnOpenLevelStoresItAndStartsTheLoadingScreen) {
    prefs().setInt("UnlockedLevel", 5);
    showList();
    EXPECT_FALSE(press(world, "Level6"));  // locked: not playable
    EXPECT_FALSE(shown(world, "LoadingScreen"));
    EXPECT_TRUE(press(world, "Level5"));
    // The button is Level5 but the stored selection is its index, 5 - 1 = 4.
    EXPECT_EQ(PrefsHandler::SelectedLevel(), 4);
    EXPECT_TRUE(AudioManagerMM::Instance()->btnClickSound->isPlaying());
    EXPECT_TRUE(shown(world, "LoadingScreen"));
    auto* loader = world.findFirst<SceneLoader>();
    EXPECT_EQ(loader->sceneName, "GamePlay");
    // The load operation is looked for after the loading screen has run for 1.3 s, and its pointer
    // is checked before the scene name is read through it.
    world.advance(1.3);
    ASSERT_NE(loader->asyncOperation, nullptr);
    EXPECT_EQ(loader->asyncOperation->sceneName(), "GamePlay");
}

TEST_F(LevelListTest, ABindingOutsideTheListStoresNothing) {
    showList();
    auto* list = world.findFirst<LevelSelectionHandler>();
    // A known value in the store makes a wrongly stored index visible.
    prefs().setInt("SelectedLevel", 3);
    // Index 20 is one past the last level, the nearest value that must be refused; -1 is the same
    // on the other side.
    list->SelectLevel(20);
    list->SelectLevel(-1);
    EXPECT_EQ(prefs().getInt("SelectedLevel"), 3);
    EXPECT_FALSE(shown(world, "LoadingScreen"));
    EXPECT_TRUE(log.containsError("Level button bound to level index 20, which the level list does not hold; nothing started"));
}

TEST_F(LevelListTest, ACompletedVideoPlaysLockedLevelFifteenOnce) {
    prefs().setInt("UnlockedLevel", 3);
    showList();
    press(world, "RightArrow");
    EXPECT_TRUE(press(world, "Lock15"));
    EXPECT_EQ(prefs().getInt("SelectedLevel"), 14);
    EXPECT_EQ(prefs().getString("LevelPlayWithVideo"), "true");
    // The video opens level 15 for one ride without raising the count, which is still 3 after the
    // gameplay scene has started.
    EXPECT_EQ(prefs().getInt("UnlockedLevel"), 3);
    EXPECT_TRUE(log.containsInfo("Closed rewarded from: TestNetwork -> Completed True"));
    // Index 14 is open on the list although the count says 3, and its neighbour stays locked.
    EXPECT_TRUE(isOpen(14));
    EXPECT_FALSE(isOpen(15));
    EXPECT_TRUE(shown(world, "LoadingScreen"));

    auto* loader = world.findFirst<SceneLoader>();
    world.advance(1.3);
    ASSERT_NE(loader->asyncOperation, nullptr);
    world.frame(kStep);
    // The loaded scene takes over after a tap; the active scene is checked two frames later.
    press(world, "LoadingTapButton");
    world.frames(2, kStep);
    EXPECT_EQ(world.scenes().activeName(), "GamePlay");
    EXPECT_EQ(prefs().getInt("UnlockedLevel"), 3);
    EXPECT_EQ(prefs().getInt("SelectedLevel"), 14);
}

TEST_F(LevelListTest, AVideoThatCannotPayLeavesTheLevelLocked) {
    struct Case {
        const char* name;
        std::function<void(ScriptedServices&)> script;
        bool toast;
        int selected;  // "SelectedLevel" afterwards
    };
    // In the first two cases no video starts and the old selection 2 stays. A video closed early
    // has already stored index 14, but the flag that allows the ride stays "false" and the level
    // remains locked.
    const Case cases[] = {
        {"no video ready", [](ScriptedServices& s) { s.mediation->rewardedVideoReady = false; }, true, 2},
        {"switch off", [](ScriptedServices&) { FirebaseInit::adShow_rewardedVideo() = false; }, false, 2},
        {"closed early", [](ScriptedServices& s) { s.mediation->videoEnd = ScriptedAdMediation::VideoEnd::ClosedEarly; }, false, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.mediation->rewardedVideoReady = true;
        FirebaseInit::adShow_rewardedVideo() = true;  // as a game starts: a case before may have turned it off
        services.mediation->videoEnd = ScriptedAdMediation::VideoEnd::Watched;
        prefs().setInt("UnlockedLevel", 3);
        prefs().setInt("SelectedLevel", 2);
        prefs().setString("LevelPlayWithVideo", "false");
        open("MainMenu");
        showList();
        int toasts = static_cast<int>(services.toast->history().size());
        // Runs after the scene is open and the toasts are counted, so the changed condition meets
        // only the call below.
        c.script(services);
        world.findFirst<LevelSelectionHandler>()->SelectLevelWithWatchVideo(14);
        EXPECT_EQ(static_cast<int>(services.toast->history().size()) - toasts, c.toast ? 1 : 0);
        if (c.toast) {
            EXPECT_EQ(services.toast->lastText(), "Connection Error");
            EXPECT_DOUBLE_EQ(services.toast->lastDuration(), 1.4);
        }
        EXPECT_EQ(prefs().getInt("SelectedLevel"), c.selected);
        EXPECT_EQ(prefs().getString("LevelPlayWithVideo"), "false");
        EXPECT_FALSE(isOpen(14));
        EXPECT_FALSE(shown(world, "LoadingScreen"));
    }
    // The log is not emptied between cases, so the line from the video closed early can still be
    // found here.
    EXPECT_TRUE(log.containsInfo("Closed rewarded from: TestNetwork -> Completed False"));
}

TEST_F(LevelListTest, LockedDialogAndLinks) {
    showList();
    auto* list = world.findFirst<LevelSelectionHandler>();
    list->LevelLockedDialog();
    EXPECT_TRUE(shown(world, "LevelLockedDialog"));
    EXPECT_TRUE(press(world, "LevelLockedOK"));
    EXPECT_FALSE(shown(world, "LevelLockedDialog"));

    list->AdCardLink("https://stuntbike.example/card");
    list->Adavalue("market://details?id=org.example.other");
    list->Adavalue("file:///etc/passwd");  // refused by the opener
    // A cast to a reference throws if another kind of opener is installed, so the test cannot go
    // on with the wrong one.
    auto& links = dynamic_cast<RecordingLinkOpener&>(world.links());
    EXPECT_EQ(links.opened(), (std::vector<std::string>{"https://stuntbike.example/card", "market://details?id=org.example.other"}));
    EXPECT_TRUE(log.containsInfo("The link \"file:///etc/passwd\" was not opened"));
}

}  // namespace
