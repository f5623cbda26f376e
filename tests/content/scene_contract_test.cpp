// What the behaviours expect of the real gameplay scenes: list sizes, names, tags and the
// states objects start in; and that each scene also runs on its own and after a restart,
// with one of each service.

#include <set>

#include "content_support.h"
#include "course/CamChange.h"
#include "course/DriftCheck.h"
#include "level/CutSceneScript.h"
#include "level/LevelControlling.h"
#include "level/PlayerHandler.h"
#include "platform/drawables/drawables.h"
#include "services/SideBannerAds.h"
#include "shared/AudioManagerGP.h"
#include "shared/UiObjectController.h"
#include "shared/VehiclePowers.h"

using contenttest::GameplayWorld;
using sb::SceneObject;

namespace {

// Direct children only, so the helpers and checks built on it do not see a marker nested deeper in
// a level.
std::vector<SceneObject*> childrenOf(const SceneObject& o) {
    std::vector<SceneObject*> out;
    for (std::size_t i = 0; i < o.childCount(); ++i) out.push_back(o.child(i));
    return out;
}

// Goes by the exact object name; each match adds 1 as a true comparison.
int loopsOf(SceneObject& level) {
    int n = 0;
    for (SceneObject* c : childrenOf(level)) n += c->name() == "LoopTop";
    return n;
}

int tagged(SceneObject& level, const std::string& tag) {
    int n = 0;
    for (SceneObject* c : childrenOf(level)) n += c->tag() == tag;
    return n;
}

// The behaviours reach these objects by list index, name, tag or child order, none of which the
// compiler checks, so a scene edit that breaks one shows up here.
TEST(ControllerScene, HoldsWhatTheLevelControllerAndTheZonesExpect) {
    GameplayWorld g;
    g.select(0, 0);
    g.load();
    GameplayController* gc = GameplayController::instance().get();
    ASSERT_TRUE(gc);
    // These sizes are asserted, not just expected, because the loops below index the lists with
    // fixed bounds of 20 levels and 11 bikes.
    ASSERT_EQ(gc->levels.size(), 20u);
    ASSERT_EQ(gc->WaypointLevels.size(), 20u);
    ASSERT_EQ(gc->cars.size(), 11u);
    ASSERT_EQ(gc->dummyBikes.size(), 11u);
    ASSERT_EQ(gc->StartController.size(), 4u);
    ASSERT_EQ(gc->startDigit.size(), 3u);
    ASSERT_EQ(gc->startsounds.size(), 3u);
    ASSERT_EQ(gc->baseSticker.size(), 6u);
    EXPECT_GE(gc->stickers.size(), 6u);
    ASSERT_EQ(gc->levelrewards.size(), 20u);
    ASSERT_EQ(gc->timerewards.size(), 20u);

    int withLoops = 0;
    for (std::size_t l = 0; l < 20; ++l) {
        SCOPED_TRACE("level index " + std::to_string(l));
        SceneObject& level = *gc->levels[l];
        EXPECT_TRUE(level.findChild("EndPoint"));
        EXPECT_EQ(tagged(level, "GameWin"), 1);
        EXPECT_GE(tagged(level, "checkpoint"), 2);
        EXPECT_GE(tagged(level, "gameover"), 1);
        // The other flow's tags. Counts cannot be negative, so a sum of 0 means neither is
        // present.
        EXPECT_EQ(tagged(level, "fail") + tagged(level, "finish"), 0);
        EXPECT_GE(tagged(level, "Jump"), 1);
        EXPECT_GE(tagged(level, "balling"), 5);
        EXPECT_TRUE(level.findComponent<DriftCheck>());
        // Counts levels that have a loop, not loops: a level with three still adds 1.
        withLoops += loopsOf(level) > 0;
        // Index 0 was selected above, so the other 19 levels have to be off.
        EXPECT_EQ(level.switchedOn(), l == 0);
        EXPECT_FALSE(gc->WaypointLevels[l]->switchedOn());
        // Rewards rise strictly from level to level, and the first is compared with 0.
        EXPECT_GT(gc->levelrewards[l], l ? gc->levelrewards[l - 1] : 0);
    }
    EXPECT_GE(withLoops, 6);

    // A set keeps equal values once, so two bikes of the same speed would leave 10 entries instead
    // of 11.
    std::set<float> speeds;
    for (std::size_t v = 0; v < 11; ++v) {
        SCOPED_TRACE("bike " + std::to_string(v));
        SceneObject& bike = *gc->cars[v];
        // The selected bike is off too: the intro comes first and the bike is switched on later.
        EXPECT_FALSE(bike.switchedOn());
        EXPECT_EQ(bike.tag(), "Player");
        auto* zones = bike.findComponent<CamChange>();
        ASSERT_TRUE(zones);
        // The riding camera starts on and the three zone cameras off, so one view is in charge
        // when the bike appears.
        EXPECT_TRUE(zones->camOrig && zones->camOrig->switchedOn());
        for (auto* rig : {zones->camround.get(), zones->camTop.get(), zones->camroundside.get()}) {
            ASSERT_TRUE(rig);
            EXPECT_FALSE(rig->switchedOn());
        }
        EXPECT_TRUE(zones->camOrig->findComponent<sb::FollowCamera>());
        EXPECT_FALSE(zones->changesprite.empty());
        EXPECT_TRUE(bike.findComponent<sb::MotorbikeController>());
        // The figure has to be the first child; an object put before it in the scene breaks this
        // even though the figure is still there.
        ASSERT_TRUE(bike.child(0));
        EXPECT_TRUE(bike.child(0)->findComponent<sb::BikeFigure>());
        auto* powers = bike.findComponent<VehiclePowers>();
        ASSERT_TRUE(powers);
        speeds.insert(powers->speed);
        EXPECT_FALSE(gc->dummyBikes[v]->switchedOn());
    }
    EXPECT_EQ(speeds.size(), 11u) << "every bike rides differently";

    // Each intro is checked, also those this level does not play, since the level index decides
    // which one runs.
    for (SceneObject* cut : {gc->cutScene1.get(), gc->cutScene2.get(), gc->cutScene3.get(), gc->cutScene4.get()}) {
        ASSERT_TRUE(cut);
        auto* rider = cut->findComponentBelow<CutSceneScript>(true);
        ASSERT_TRUE(rider);
        EXPECT_EQ(rider->Dummy.size(), 11u);
        EXPECT_TRUE(rider->animPlay);
        bool marker = false;
        for (SceneObject* c : childrenOf(*cut)) marker = marker || c->tag() == "startCube";
        EXPECT_TRUE(marker);
    }
    // Level index 0 plays the first intro.
    EXPECT_TRUE(gc->cutScene1->switchedOn());
    EXPECT_FALSE(gc->cutScene2->switchedOn());

    for (SceneObject* templ : {gc->finishPoint.get(), gc->finishPoint1.get()}) {
        ASSERT_TRUE(templ);
        EXPECT_TRUE(templ->findChild("FireWork"));
        // The camera is expected by position as child 0, while the figures below are expected by
        // name.
        EXPECT_TRUE(templ->child(0)->findComponent<sb::ViewCamera>());
        for (int k = 1; k <= 6; ++k) EXPECT_TRUE(templ->findChild("PlayerP" + std::to_string(k)));
    }
    // The two finish lines differ here: the first has the Player and Player1 objects, the second
    // must have no Player.
    EXPECT_TRUE(gc->finishPoint->findChild("Player") && gc->finishPoint->findChild("Player1"));
    EXPECT_FALSE(gc->finishPoint1->findChild("Player"));
    for (auto& view : gc->StartController) EXPECT_TRUE(view && view->findComponent<sb::ViewCamera>());
    // A panel reference that is empty passes as not shown; one that is set must not be live at the
    // start.
    for (auto* panel : {gc->pausePnl.get(), gc->GamewinPanel.get(), gc->gameCompletePanel.get(), gc->GameLoosePanel.get(),
                        gc->chancePanel.get(), gc->blrImg.get()})
        EXPECT_FALSE(panel && panel->liveInScene());
}

// The last level with a bike from the middle of the list: index 19 leads to cutScene4 and
// finishPoint1, and bike index 5 to PlayerP6, since those names count from 1.
TEST(ControllerScene, LevelTwentyPicksTheFourthIntroAndTheOddFinishLine) {
    GameplayWorld g;
    g.select(19, 5);
    g.load();
    GameplayController* gc = GameplayController::instance().get();
    ASSERT_TRUE(gc);
    EXPECT_TRUE(gc->cutScene4->switchedOn());
    EXPECT_TRUE(gc->levels[19]->switchedOn());
    // The finish figure is read only once the bike is on, which happens after the intro.
    ASSERT_TRUE(g.runUntil([&] { return gc->cars[5]->switchedOn(); }, 30));
    ASSERT_TRUE(gc->playerdance2);
    EXPECT_EQ(gc->playerdance2->name(), "PlayerP6");
    EXPECT_EQ(gc->playerdance2->parent()->name(), "finishPoint1");
}

TEST(ControllerScene, RestartingKeepsOneOfEachServiceAndRidesAgain) {
    GameplayWorld g;
    g.select(2, 0);
    g.load();
    ASSERT_TRUE(g.runUntil([] { return GameplayController::gamestarted(); }, 30));
    // Loaded again in the same world, so whatever outlives a scene meets its second copy.
    g.world.scenes().load("GamePlay");  // as the restart button does
    g.world.frames(3, contenttest::kStep);
    int banners = 0;
    // Objects no longer alive are left out, so a banner copy already removed does not count.
    for (SceneObject* o : g.world.allObjects()) banners += o->findComponent<SideBannerAds>() != nullptr && o->isAlive();
    EXPECT_EQ(banners, 1);
    ASSERT_TRUE(GameplayController::instance());
    EXPECT_TRUE(AudioManagerGP::Instance());
    // The flag is static and may still be true from the first ride. Cleared here, it makes the
    // wait below prove a new start instead of returning at once.
    GameplayController::gamestarted() = false;
    EXPECT_TRUE(g.runUntil([] { return GameplayController::gamestarted(); }, 30));
}

// Level index 3 and bike 2 are neither first in their lists, so a scene that ignored the selection
// and showed index 0 would fail.
TEST(RiderScene, HoldsWhatTheRiderTriggersAndTheResultPanelsExpect) {
    GameplayWorld g(app::LevelFlow::Rider);
    g.select(3, 2);
    g.load();
    LevelControlling* lc = LevelControlling::Instance();
    ASSERT_TRUE(lc);
    ASSERT_EQ(lc->levelsContainer.size(), 20u);
    ASSERT_EQ(lc->finishPointsPos.size(), 20u);
    ASSERT_EQ(lc->playerContainer.size(), 11u);
    for (std::size_t l = 0; l < 20; ++l) {
        SCOPED_TRACE("level index " + std::to_string(l));
        SceneObject& level = *lc->levelsContainer[l];
        EXPECT_GE(tagged(level, "checkpoint"), 2);
        EXPECT_GE(tagged(level, "fail"), 1);
        // The mirror of the other scene's check: none of the level-controller flow's tags may
        // stand on these levels.
        EXPECT_EQ(tagged(level, "gameover") + tagged(level, "GameWin") + tagged(level, "sidecam"), 0);
        EXPECT_EQ(level.switchedOn(), l == 3);
    }
    for (std::size_t v = 0; v < 11; ++v) {
        SceneObject& bike = *lc->playerContainer[v];
        EXPECT_TRUE(bike.findComponent<PlayerHandler>());
        EXPECT_TRUE(bike.findChild("All Audio Sources"));
        EXPECT_EQ(bike.tag(), "Player");
        EXPECT_EQ(bike.switchedOn(), v == 2);
    }
    // Counted over the scene, not per level: the levels share one start, one reset and one finish
    // object.
    EXPECT_EQ(g.world.findAllTagged("startPos").size(), 1u);
    EXPECT_EQ(g.world.findAllTagged("resetPos").size(), 1u);
    EXPECT_EQ(g.world.findAllTagged("finish").size(), 1u);
    // The shared finish has been moved to the selected level's spot by now; the positions must
    // match exactly.
    EXPECT_EQ(lc->finishPointPosition->transform().position(), lc->finishPointsPos[3]->transform().position());
    UiObjectController* panels = UiObjectController::Instance();
    ASSERT_TRUE(panels);
    EXPECT_EQ(panels->earningTxt.size(), 9u);
    for (auto& t : panels->earningTxt) EXPECT_TRUE(t);
    // The ride opens under the objective panel, with the riding controls hidden.
    EXPECT_TRUE(panels->objectivePanel->switchedOn());
    EXPECT_FALSE(panels->gamePlayControlsPanel->switchedOn());
    for (auto* p : {panels->levelPausePanel.get(), panels->levelCompletePanel.get(), panels->levelFailPanel.get(),
                    panels->timeUpPanel.get(), panels->rateUsPanel.get()})
        EXPECT_FALSE(p->switchedOn());
    ASSERT_TRUE(PlayerHandler::Instance());
    // Each bike carries a PlayerHandler, so the shared instance has to be the one on the selected
    // bike, not on one that is switched off.
    EXPECT_EQ(&PlayerHandler::Instance()->object(), lc->playerContainer[2].get());
}

}  // namespace
