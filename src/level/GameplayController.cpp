/*
 * Drives a level from set-up through intro, countdown and ride, mostly by switching scene objects
 * on and off. Set-up shows the course and intro; the marker calls Wait, whose timer leads to
 * CutSceneOff, then ActuallCam, then LastDigit. SkipIntro takes the same route without the wait.
 * Other code reports a finish or loss through flags in the game session, and onStep turns them
 * into the end sequences. Delayed steps are scheduled by name, and those names match the ops bound
 * in describe, so a renamed method needs both changed.
 */
#include "level/GameplayController.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "level/BikeCameraRig.h"
#include "level/CutSceneScript.h"
#include "level/RideRecorder.h"
#include "platform/ads/ad_mediation.h"
#include "platform/physics/physics.h"
#include "services/FirebaseInit.h"
#include "shared/PrefsHandler.h"
#include "shared/SceneLists.h"
#include "shared/SharedTables.h"

using game::entry;
using game::show;

int GameplayController::levelIndex() { return PrefsHandler::SelectedLevel(); }
int GameplayController::vehicleIndex() { return PrefsHandler::VehicleSelected(); }

// Looked up afresh on each call, so it follows the stored vehicle choice; callers must handle
// null.
sb::SceneObject* GameplayController::currentBike() const { return entry(cars, vehicleIndex(), "cars"); }

// --- set-up ---------------------------------------------------------------------------

void GameplayController::onStart() {
    instance() = this;
    show(controls, false);

    const int l = levelIndex();
    // The four intros repeat over level indices 0 to 19: index 6 gives 6 % 4 = 2, which is
    // cutScene3. The range check also keeps a negative index out of the array.
    if (l >= 0 && l < 20) show(std::array{cutScene1.get(), cutScene2.get(), cutScene3.get(), cutScene4.get()}[l % 4], true);

    // The computer-driven riders hold still from here until LastDigit enables their path followers
    // again.
    for (auto* rider : {AiBike.get(), AiBike2.get()}) {
        if (auto* path = rider ? rider->findComponent<sb::PathFollower>() : nullptr) path->setEnabled(false);
    }

    chance() = 0;
    show(entry(levels, l, "levels"), true);
    if (levelcount) levelcount->setText(std::to_string(l + 1));

    // At most six bases get a random sticker. A draw beyond the end of the sticker list leaves
    // that base with the sprite it already has.
    for (std::size_t i = 0; i < baseSticker.size() && i < 6; ++i) {
        const int r = world().random().range(0, 6);
        if (baseSticker[i] && r < static_cast<int>(stickers.size())) baseSticker[i]->sprite = stickers[r];
    }

    if (FirebaseInit::adShow_banner()) {
        if (auto* ads = world().service<sb::AdMediation>())
            ads->showBanner(sb::BannerPosition::TOPRIGHT, sb::BannerType::Banner);
        else
            sb::Log::info("GameplayController: no ad mediation in this run, banner skipped");
    }

    fromGamePlay() = false;
    // Reading and clearing in one step makes the request count for this start only, so the next
    // ordinary load plays its intro. This has to follow the showing of the cut-scene above,
    // because SkipIntro does nothing unless one is live.
    if (std::exchange(restartAtOnce(), false)) SkipIntro();
}

void GameplayController::onStep() {
    // Read from the store each step, so coins paid during the level appear without anyone
    // notifying the text.
    if (coinsTxt) coinsTxt->setText(std::to_string(PrefsHandler::CoinsEarned()));
    // Both flags in one frame run both sequences; a flag raised after the level ended in an
    // earlier frame runs none, so a rider lying in the fall volume cannot lose (and be paid) again.
    const bool endedBefore = gameEnd();
    if (gameWin()) {
        if (!endedBefore) GameWinFunction();
        // The flag is lowered whether or not the sequence ran, so an ignored report does not
        // linger into later frames.
        gameWin() = false;
    }
    if (gameover()) {
        if (!endedBefore) GameLooseFunction();
        gameover() = false;
    }
}

// --- intro and hand-over --------------------------------------------------------------

void GameplayController::Wait() { schedule("CutSceneOff", 3); }

// True while at least one of the four cut-scenes is live. CutSceneOff hides them all, which is
// what makes a second SkipIntro return early.
bool GameplayController::introRunning() const {
    for (auto* scene : {cutScene1.get(), cutScene2.get(), cutScene3.get(), cutScene4.get()})
        if (scene && scene->liveInScene()) return true;
    return false;
}

void GameplayController::SkipIntro() {
    if (!introRunning()) return;
    // Left pending, the timer would run the hand-over a second time in mid-ride, putting the bike
    // back at the start pose and adding another finish line.
    cancelScheduled("CutSceneOff");  // the marker may have been passed already
    // The intro's timeline is the one its rider starts at the marker (the countdown steps).
    for (auto* scene : {cutScene1.get(), cutScene2.get(), cutScene3.get(), cutScene4.get()}) {
        if (!scene || !scene->liveInScene()) continue;
        auto* rider = scene->findComponentBelow<CutSceneScript>();
        if (sb::KeyframeAnimation* timeline = rider ? rider->animPlay.get() : nullptr) {
            // RunToEnd fires the remaining countdown steps while it runs, so the quiet flag has to
            // surround exactly this call.
            quietCountdown_ = true;
            timeline->RunToEnd();
            quietCountdown_ = false;
        }
    }
    CutSceneOff();
}

// Swaps the intro for the ride: places the bike, builds the finish line and clears the level
// flags. The ride itself starts a second later in ActuallCam.
void GameplayController::CutSceneOff() {
    for (auto* scene : {cutScene1.get(), cutScene2.get(), cutScene3.get(), cutScene4.get()}) show(scene, false);

    const int l = levelIndex();
    const int v = vehicleIndex();
    if (auto* bike = currentBike()) {
        bike->setSwitchedOn(true);
        if (target) {
            bike->transform().setPosition(target->transform().position());
            bike->transform().setRotation(target->transform().rotation());
        }
    }
    schedule("ActuallCam", 1);
    show(entry(WaypointLevels, l, "WaypointLevels"), true);

    // Parity picks the finish line: level index 4 uses finishPoint and its two extra dancers,
    // index 5 uses finishPoint1 without them.
    const bool even = l % 2 == 0;
    sb::SceneObject* course = entry(levels, l, "levels");
    sb::SceneObject* endPoint = course ? course->findChild("EndPoint") : nullptr;
    sb::SceneObject* templ = even ? finishPoint.get() : finishPoint1.get();
    if (!endPoint) {
        sb::Log::error(fmt::format("GameplayController: level {} has no child \"EndPoint\"; no finish line placed", l));
    } else if (!templ) {
        sb::Log::error(fmt::format("GameplayController: {} is not set; no finish line placed", even ? "finishPoint" : "finishPoint1"));
    } else {
        // The firework, camera and dancers below are looked up in this copy, not in the template,
        // so switching them acts on the finish line that stands in the course.
        sb::SceneObject& copy = world().cloneObject(*templ, endPoint);
        copy.setSwitchedOn(true);  // the scene may keep its templates inactive
        fireWork = copy.findChild("FireWork");
        endCameraDance = copy.child(0);
        // Which dancer comes out for which bike is a table the content shares with the game.
        if (const auto* tables = world().service<game::SharedTables>()) {
            // When the table has no dancer for this bike, playerdance2 keeps whatever it referred
            // to before.
            if (const char* dancer = tables->dancerFor(v)) playerdance2 = copy.findChild(dancer);
        } else {
            sb::Log::error("GameplayController: the run has no shared tables (content/tables.json); no bike's dancer comes out");
        }
        if (even) {
            playerdance = copy.findChild("Player");
            playerdance1 = copy.findChild("Player1");
        }
    }
    // Hidden now so that the dancers are not seen at the finish line during the ride.
    show(playerdance2, false);
    if (even) {
        show(playerdance, false);
        show(playerdance1, false);
    }

    // Clearing gameWin and gameover drops reports left from before this ride. Clearing gameEnd
    // matters just as much: while it is true, onStep discards every win or loss.
    gameWin() = false;
    gameover() = false;
    gamestarted() = false;
    gameEnd() = false;
    world().setTimeScale(1);
}

// Moves the countdown on by one step, with next choosing the view, digit and clip alike. SecondCam
// passes (0, 0, 1): view 0 and digit 0 go off, view 1 and digit 1 come on, and clip 1 plays. A
// negative hideDigit means there is no earlier digit to hide, and a step beyond the clip list
// stays silent.
void GameplayController::countdownStep(int hideView, int hideDigit, int next) {
    show(entry(StartController, hideView, "StartController"), false);
    if (hideDigit >= 0) show(entry(startDigit, hideDigit, "startDigit"), false);
    show(entry(StartController, next, "StartController"), true);
    show(entry(startDigit, next, "startDigit"), true);
    if (quietCountdown_) {
        // Three clips at once would be noise: a skipped countdown is seen, not heard.
    } else if (!sound) {
        sb::Log::info("GameplayController: no sound source, countdown clip skipped");
    } else if (next < static_cast<int>(startsounds.size())) {
        sound->playOneShot(startsounds[next]);
    }
}

// The first step hides the ride camera (view 3) and no digit: none shows before it.
void GameplayController::FirstCam() { countdownStep(3, -1, 0); }
void GameplayController::SecondCam() { countdownStep(0, 0, 1); }
void GameplayController::ThirdCam() { countdownStep(1, 1, 2); }

// Gives the player the controls that onStart hid and marks the ride as started. Counted from the
// marker, this comes after 3 + 1 = 4 s and the other riders leave at 5 s; after a skipped intro
// the times are 1 s and 2 s.
void GameplayController::ActuallCam() {
    show(startController, true);
    show(controls, true);
    gamestarted() = true;
    RideRecorder::tellStart();
    schedule("LastDigit", 1);
}

// Undoes the disabling in onStart; a rider that is unset or has no path follower is passed over.
void GameplayController::LastDigit() {
    for (auto* rider : {AiBike.get(), AiBike2.get()}) {
        if (auto* path = rider ? rider->findComponent<sb::PathFollower>() : nullptr) path->setEnabled(true);
    }
}

// --- checkpoints, falls and respawn -------------------------------------------------------

void GameplayController::CheckPoint() {
    if (sound)
        sound->playOneShot(checkPointSnd);
    else
        sb::Log::info("GameplayController: no sound source, checkpoint sound skipped");
    show(dustPartcle, true);
    show(checkpointTxt, true);
    // The dust and the text stay for 1.5 s, then DustDisable hides both.
    schedule("DustDisable", 1.5);
    RideRecorder::tellCheckpoint();
}

// Closes the chance panel too, so a checkpoint's timer can end that panel before InvokeChance
// does.
void GameplayController::DustDisable() {
    show(chancePanel, false);
    show(checkpointTxt, false);
    show(dustPartcle, false);
}

// Puts the bike back at the last respawn pose with the normal view. Time goes back to normal speed
// first, as the panel may have been opened with the scale changed.
void GameplayController::ReSpawnButton() {
    world().setTimeScale(1);
    if (anotherchance) anotherchance->setText("");
    if (sb::SceneObject* bike = currentBike()) {
        // Without this the bike would keep the speed of its fall and carry it away from the
        // respawn pose.
        if (auto* body = bike->findComponent<sb::PhysicsBody>()) body->setVelocity(sb::Vec3(0));
        if (startPos) {
            bike->transform().setPosition(startPos->transform().position());
            bike->transform().setRotation(startPos->transform().rotation());
        }
        // Whichever view a course zone had switched on, only the follow view is left on. The
        // lookup goes through the base class, so the zones' derived behaviour is found here.
        if (auto* rig = bike->findComponent<BikeCameraRig>()) {
            show(rig->camOrig, true);
            show(rig->camround, false);
            show(rig->camTop, false);
            show(rig->camroundside, false);
            // The bike jumped: the follow view starts from its new place, not a long pan.
            if (auto* follow = rig->camOrig ? rig->camOrig->findComponent<sb::FollowCamera>() : nullptr) follow->Snap();
        } else {
            sb::Log::error(fmt::format("GameplayController: bike {} carries no camera rig", bike->name()));
        }
    }
    // Leaves the chance panel readable for 1.6 s after the bike is back.
    schedule("InvokeChance", 1.6);
}

void GameplayController::InvokeChance() { show(chancePanel, false); }

// Shows the blur image and the shower particles together; they stay on until MotionBlurFalse is
// called, as no timer is set here.
void GameplayController::MotionBlurActive() {
    show(blrImg, true);
    show(showerParticl, true);
}

void GameplayController::MotionBlurFalse() {
    show(blrImg, false);
    show(showerParticl, false);
}

// Binds names to members in three groups: scene fields, session-wide values and callable
// operations. The strings are what outside data refers to, so keep their spelling when a member is
// renamed.
void GameplayController::describe(sb::Describe<GameplayController>& d) {
    using G = GameplayController;
    d.field("cutScene1", &G::cutScene1)
        .field("cutScene2", &G::cutScene2)
        .field("cutScene3", &G::cutScene3)
        .field("cutScene4", &G::cutScene4)
        .field("splashImg", &G::splashImg)
        .field("startPos", &G::startPos)
        .field("AiBike", &G::AiBike)
        .field("AiBike2", &G::AiBike2)
        .field("controls", &G::controls)
        .field("target", &G::target)
        .field("cars", &G::cars)
        .field("dummyBikes", &G::dummyBikes)
        .field("StartController", &G::StartController)
        .field("levels", &G::levels)
        .field("WaypointLevels", &G::WaypointLevels)
        .field("finishPoint", &G::finishPoint)
        .field("finishPoint1", &G::finishPoint1)
        .field("showerParticl", &G::showerParticl)
        .field("coinsTxt", &G::coinsTxt)
        .field("pausePnl", &G::pausePnl)
        .field("startController", &G::startController)
        .field("GamewinPanel", &G::GamewinPanel)
        .field("gameCompletePanel", &G::gameCompletePanel)
        .field("GameLoosePanel", &G::GameLoosePanel)
        .field("levelrewards", &G::levelrewards)
        .field("timerewards", &G::timerewards)
        .field("levelrwrd", &G::levelrwrd)
        .field("netrwrd", &G::netrwrd)
        .field("Txtthreex", &G::Txtthreex)
        .field("levelrwrdF", &G::levelrwrdF)
        .field("netrwrdF", &G::netrwrdF)
        .field("reward2xBtn", &G::reward2xBtn)
        .field("sound", &G::sound)
        .field("startsounds", &G::startsounds)
        .field("startDigit", &G::startDigit)
        .field("chancePanel", &G::chancePanel)
        .field("dustPartcle", &G::dustPartcle)
        .field("checkpointTxt", &G::checkpointTxt)
        .field("playerdance", &G::playerdance)
        .field("playerdance1", &G::playerdance1)
        .field("playerdance2", &G::playerdance2)
        .field("rateus", &G::rateus)
        .field("fireWork", &G::fireWork)
        .field("endCameraDance", &G::endCameraDance)
        .field("blrImg", &G::blrImg)
        .field("stickers", &G::stickers)
        .field("baseSticker", &G::baseSticker)
        .field("checkPointSnd", &G::checkPointSnd)
        .field("anotherchance", &G::anotherchance)
        .field("levelcount", &G::levelcount);
    // These bind accessor functions rather than data members, because the values live outside the
    // component and outlast it across scene loads.
    d.staticField("instance", &GameplayController::instance)
        .staticField("gameWin", &GameplayController::gameWin)
        .staticField("gameover", &GameplayController::gameover)
        .staticField("gamestarted", &GameplayController::gamestarted)
        .staticField("gameEnd", &GameplayController::gameEnd)
        .staticField("chance", &GameplayController::chance)
        .staticField("fromGamePlay", &GameplayController::fromGamePlay)
        .staticField("restartAtOnce", &GameplayController::restartAtOnce);
    // Includes the targets of every schedule call above, along with the countdown steps that the
    // intro's timeline triggers and the panel buttons' handlers.
    d.op("Wait", &G::Wait)
        .op("CutSceneOff", &G::CutSceneOff)
        .op("FirstCam", &G::FirstCam)
        .op("SecondCam", &G::SecondCam)
        .op("ThirdCam", &G::ThirdCam)
        .op("ActuallCam", &G::ActuallCam)
        .op("LastDigit", &G::LastDigit)
        .op("SkipIntro", &G::SkipIntro)
        .op("CheckPoint", &G::CheckPoint)
        .op("ReSpawnButton", &G::ReSpawnButton)
        .op("DustDisable", &G::DustDisable)
        .op("InvokeChance", &G::InvokeChance)
        .op("MotionBlurActive", &G::MotionBlurActive)
        .op("MotionBlurFalse", &G::MotionBlurFalse)
        .op("GameWinFunction", &G::GameWinFunction)
        .op("EndDance", &G::EndDance)
        .op("WinPanelTrue", &G::WinPanelTrue)
        .op("GameLooseFunction", &G::GameLooseFunction)
        .op("WinLooseTrue", &G::WinLooseTrue)
        .op("Reward2x", &G::Reward2x)
        .op("ThreeXCoins", &G::ThreeXCoins)
        .op("closeBTn", &G::closeBTn)
        .op("PauseBtn", &G::PauseBtn)
        .op("ResumeBtn", &G::ResumeBtn)
        .op("RestartBtn", &G::RestartBtn)
        .op("RestartAtOnce", &G::RestartAtOnce)
        .op("HomeBtn", &G::HomeBtn)
        .op("LevelCompleteContinue", &G::LevelCompleteContinue)
        .op("RateNow", &G::RateNow)
        .op("NotNow", &G::NotNow)
        .op("MoreGame", &G::MoreGame);
}
