/*
 * Carries a ride from its opening to its result panel. Waking switches on the chosen course and
 * bike and moves the finish to the level's pose. Later one of three entry points, for a completed,
 * failed or timed-out ride, calls endRide, brings the world almost to a stop, swaps the ride's
 * controls for a panel and starts a routine that fills in that panel's earnings texts.
 * PlayerHandler calls the completed and failed ones and reads the result flag back to ignore
 * further volumes. A missing UiObjectController is logged and skipped, and the coins are paid all
 * the same.
 */
#include "level/LevelControlling.h"

#include <algorithm>
#include <iterator>

#include "level/PlayerHandler.h"
#include "level/RiddenBike.h"
#include "level/RideRecorder.h"
#include "platform/audio/audio.h"
#include "platform/physics/follow_camera.h"
#include "platform/physics/physics_body.h"
#include "services/RewardedVideo.h"
#include "shared/AudioManagerGP.h"
#include "shared/Coins.h"
#include "shared/PrefsHandler.h"
#include "shared/Showing.h"
#include "shared/UiObjectController.h"

namespace {

// Zero-based level indexes, compared with SelectedLevel as it stands: index 2 is the ride shown as
// "Level 3", so the rating prompt follows shown levels 3, 6, 9, 12, 15 and 18.
constexpr int kRatedLevels[] = {2, 5, 8, 11, 14, 17};

// Index into a scene list, with a clear line when the scene gave too few entries.
sb::SceneObject* entryAt(const std::vector<sb::ObjectRef>& list, int index, const char* field) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        sb::Log::error("LevelControlling: " + std::string(field) + " has " + std::to_string(list.size()) + " entries, none for index " +
                       std::to_string(index));
        // A bad index and an empty entry both come back as null, so callers test the result or
        // pass it to something that accepts null, as endPlayerControl does.
        return nullptr;
    }
    sb::SceneObject* o = list[static_cast<std::size_t>(index)].get();
    if (!o) sb::Log::error("LevelControlling: " + std::string(field) + "[" + std::to_string(index) + "] is empty");
    return o;
}

UiObjectController* panels() {
    UiObjectController* ui = UiObjectController::Instance();
    if (!ui) sb::Log::info("LevelControlling: no UiObjectController in the loaded scenes; panels skipped");
    return ui;
}

// The texts come in threes, as base, bonus and total: 0 to 2 for the completed panel, 3 to 5 for
// the failed one, 6 to 8 for time up. A short list or an empty entry costs only the text, because
// the coins are paid separately.
void setEarning(std::size_t index, const std::string& text) {
    UiObjectController* ui = UiObjectController::Instance();
    if (!ui || index >= ui->earningTxt.size() || !ui->earningTxt[index]) {
        sb::Log::info("LevelControlling: no earnings text " + std::to_string(index) + "; \"" + text + "\" not shown");
        return;
    }
    ui->earningTxt[index]->setText(text);
}

// The caller picks the jingle by pointer to member, so the registry is looked up and tested in one
// place. The ride's music is stopped first, or the two would play over each other.
void stopMusicAndPlay(sb::Ref<sb::SoundSource> AudioManagerGP::*jingle) {
    AudioManagerGP* audio = AudioManagerGP::Instance();
    if (!audio) {
        sb::Log::info("LevelControlling: no AudioManagerGP in the loaded scenes; result sounds skipped");
        return;
    }
    if (audio->gamePlaySound) audio->gamePlaySound->stop();
    if (sb::SoundSource* s = (audio->*jingle).get()) s->play();
}

// Reaches the bike's sound through PlayerHandler, which looks the sound object up in its onStart.
void silenceBike() {
    PlayerHandler* rider = PlayerHandler::Instance();
    if (!rider) {
        sb::Log::info("LevelControlling: no PlayerHandler in the loaded scenes; the bike's sound was left on");
        return;
    }
    game::show(rider->vehicelAudioOff, false);
}

}  // namespace

// Raising resultShown_ makes PlayerHandler::rideOver true, so volumes and reset presses stop
// counting; clearing videoBonusPaid_ gives the new panel its own single video bonus. The controls
// are taken here because the count runs at time scale 1, when the bike could otherwise be ridden
// behind the panel.
void LevelControlling::endRide() {
    resultShown_ = true;
    videoBonusPaid_ = false;
    game::endPlayerControl(entryAt(playerContainer, PrefsHandler::VehicleSelected(), "playerContainer"));
}

LevelControlling* LevelControlling::Instance() { return sb::findSoleInstance(instance()); }

void LevelControlling::onWake() {
    // A second controller that fails the claim stops here, so it neither switches on a course nor
    // moves the finish.
    if (!sb::claimSoleInstance(instance(), *this)) return;
    const int level = PrefsHandler::SelectedLevel();
    const int vehicle = PrefsHandler::VehicleSelected();
    levelNo = level;
    if (sb::SceneObject* course = entryAt(levelsContainer, level, "levelsContainer")) course->setSwitchedOn(true);
    sb::SceneObject* bike = entryAt(playerContainer, vehicle, "playerContainer");
    if (bike) bike->setSwitchedOn(true);
    // One finish object serves the levels: it takes the position and rotation of the level's
    // marker, and stays where the scene put it when either is missing.
    if (sb::SceneObject* pose = entryAt(finishPointsPos, level, "finishPointsPos"); pose && finishPointPosition) {
        finishPointPosition->transform().setPosition(pose->transform().position());
        finishPointPosition->transform().setRotation(pose->transform().rotation());
    }
    levelNo += 1;
    if (levelTxt) levelTxt->setText("Level " + std::to_string(levelNo));
    // The ride opens under the objective panel: the world (the bike, the countdown, the ride's
    // time) stands still until the panel's OK sets the time scale to 1.
    if (UiObjectController* ui = UiObjectController::Instance(); ui && ui->objectivePanel && ui->objectivePanel->switchedOn()) {
        world().setTimeScale(0);
        // The ride's cameras ease toward the bike in game time: behind the panel they would stand
        // where the scene put them. They start at the bike instead.
        if (bike)
            for (sb::FollowCamera* camera : bike->findComponentsBelow<sb::FollowCamera>()) camera->Snap();
    }
}

void LevelControlling::onEnable() { sb::SoundListener::of(world()).volume = 1; }

// PlayerHandler::FinishHandOver calls this 1.6 s after the line. The recorder was told of the win
// at the line, so this method, unlike the two losing ones, does not tell it.
void LevelControlling::LevelCompleted() {
    endRide();
    const int l = PrefsHandler::SelectedLevel();
    world().setTimeScale(kFrozenTimeScale);
    stopMusicAndPlay(&AudioManagerGP::levelComplete);
    if (UiObjectController* ui = panels()) {
        game::show(ui->gamePlayControlsPanel, false);
        game::show(ui->levelCompletePanel, true);
    }
    // Restarts from the base, so a value left by the scene or an earlier count cannot add to the
    // payment.
    totalrew = kCompleteBase;
    setEarning(0, std::to_string(kCompleteBase));
    startRoutine(CompletionCount());
    // Only finishing the newest open level opens another. With UnlockedLevel at 5, finishing index
    // 4 raises it to 6, while a replay of index 2 compares 5 with 3 and changes nothing.
    if (PrefsHandler::UnlockedLevel() == l + 1) PrefsHandler::setUnlockedLevel(PrefsHandler::UnlockedLevel() + 1);
    const bool ratedLevel = std::find(std::begin(kRatedLevels), std::end(kRatedLevels), l) != std::end(kRatedLevels);
    if (ratedLevel && world().prefs().getInt("rateus", 0) != 1) {
        world().setTimeScale(1);
        startRoutine(RatingPrompt());
    }
}

// Payment sits behind both waits, so the coins arrive together with the total, unlike the losing
// panels, which pay before their count. The world is stopped only after the last step.
sb::Routine LevelControlling::CompletionCount() {
    world().setTimeScale(1);
    co_await sb::waitSeconds(1.5);
    setEarning(1, std::to_string(kCompleteBonus));
    co_await sb::waitSeconds(1.5);
    totalrew += kCompleteBonus;
    setEarning(2, std::to_string(totalrew));
    game::payCoins(totalrew);
    world().setTimeScale(0);
}

// Swaps the panels at 0.8 s, before the first count step at 1.5 s. CompletionCount runs on this
// controller and not on the hidden panel, so it carries on and still pays.
sb::Routine LevelControlling::RatingPrompt() {
    co_await sb::waitSeconds(0.8);
    if (UiObjectController* ui = panels()) {
        game::show(ui->levelCompletePanel, false);
        game::show(ui->rateUsPanel, true);
    }
}

// The recorder hears of the loss first, so its time ends and its captions are cleared before the
// panel appears. PlayerHandler::ResetPos calls this when the last chance is spent, and its
// rideOver test keeps it from doing so twice.
void LevelControlling::LevelFailed() {
    RideRecorder::tellEnd(false);
    endRide();
    world().setTimeScale(kFrozenTimeScale);
    silenceBike();
    stopMusicAndPlay(&AudioManagerGP::levelFail);
    // The count runs at time scale 1, so without a kinematic body physics would go on moving the
    // fallen bike behind the panel.
    if (sb::SceneObject* bike = entryAt(playerContainer, PrefsHandler::VehicleSelected(), "playerContainer")) {
        if (auto* body = bike->findComponentBelow<sb::PhysicsBody>(true))
            body->setKinematic(true);
        else
            sb::Log::info("LevelControlling: the bike " + bike->name() + " has no physics body to freeze");
    }
    setEarning(3, std::to_string(kFailBase));
    // Base and bonus are paid together here; ResultCount only writes texts, so a payment added
    // there would pay the player twice.
    game::payCoins(kFailBase + kFailBonus);
    if (UiObjectController* ui = panels()) {
        game::show(ui->gamePlayControlsPanel, false);
        game::show(ui->levelFailPanel, true);
    }
    startRoutine(ResultCount(4, 5, 1.5));
}

// Follows LevelFailed with its own panel, its own texts and a shorter wait, but only takes the
// controls away and leaves the body under physics.
void LevelControlling::TimeUpPanel() {
    RideRecorder::tellEnd(false);
    endRide();
    stopMusicAndPlay(&AudioManagerGP::levelFail);
    silenceBike();
    world().setTimeScale(kFrozenTimeScale);
    if (UiObjectController* ui = panels()) {
        game::show(ui->timeUpPanel, true);
        game::show(ui->gamePlayControlsPanel, false);
    }
    setEarning(6, std::to_string(kFailBase));
    game::payCoins(kFailBase + kFailBonus);
    startRoutine(ResultCount(7, 8, 1.2));
}

// The caller names the two texts, so one routine serves both losing panels: with a wait of 1.5 the
// bonus appears at 1.5 s and the total at 3 s, with 1.2 at 1.2 s and 2.4 s.
sb::Routine LevelControlling::ResultCount(int bonusText, int totalText, double wait) {
    world().setTimeScale(1);
    co_await sb::waitSeconds(wait);
    setEarning(static_cast<std::size_t>(bonusText), std::to_string(kFailBonus));
    co_await sb::waitSeconds(wait);
    setEarning(static_cast<std::size_t>(totalText), std::to_string(kFailBase + kFailBonus));
    world().setTimeScale(0);
}

// The flag is tested here to spare the player a video that would pay nothing. A second press
// before the first video has paid gets past this test, which is why payFinishBonus tests again.
void LevelControlling::RewardedLevelComp() {
    if (videoBonusPaid_) {
        sb::Log::info("LevelControlling: the video bonus of this panel has been paid already");
        return;
    }
    OfferRewardedVideo(*this, {nullptr, [this] { payFinishBonus(); }});
}

void LevelControlling::RewardedLevelFail() {
    if (videoBonusPaid_) {
        sb::Log::info("LevelControlling: the video bonus of this panel has been paid already");
        return;
    }
    OfferRewardedVideo(*this, {nullptr, [this] { payFailBonus(); }});
}

// A second way to the same bonus, for a caller that reports how the video closed. The once-only
// test is in payFinishBonus, so hearing of one video both ways still pays 2250 once.
void LevelControlling::CompleteMethodFinish(bool completed, const std::string& advertiser) {
    LogRewardedClosed(completed, advertiser);
    if (completed) payFinishBonus();
}

void LevelControlling::CompleteMethodFail(bool completed, const std::string& advertiser) {
    LogRewardedClosed(completed, advertiser);
    if (completed) payFailBonus();
}

// The flag goes up before the coins are paid, so a repeated call returns at once. The 2250 comes
// on top of the 750 from CompletionCount and takes the place of the base text.
void LevelControlling::payFinishBonus() {
    if (videoBonusPaid_) return;
    videoBonusPaid_ = true;
    game::payCoins(kFinishVideoBonus);
    setEarning(0, std::to_string(kFinishVideoBonus));
}

// Texts 5 and 8 are the totals of the failed and time-up panels; both are written, so the method
// need not know which panel is up.
void LevelControlling::payFailBonus() {
    if (videoBonusPaid_) return;
    videoBonusPaid_ = true;
    game::payCoins(kFailVideoBonus);
    setEarning(5, std::to_string(kFailVideoBonus));
    setEarning(8, std::to_string(kFailVideoBonus));
}

void LevelControlling::describe(sb::Describe<LevelControlling>& d) {
    d.field("levelsContainer", &LevelControlling::levelsContainer)
        .field("finishPointsPos", &LevelControlling::finishPointsPos)
        .field("finishPointPosition", &LevelControlling::finishPointPosition)
        .field("playerContainer", &LevelControlling::playerContainer)
        .field("totalrew", &LevelControlling::totalrew)
        .field("levelTxt", &LevelControlling::levelTxt)
        .field("levelNo", &LevelControlling::levelNo);
    d.staticField("instance", &LevelControlling::instance);
    d.op("LevelCompleted", &LevelControlling::LevelCompleted)
        .op("LevelFailed", &LevelControlling::LevelFailed)
        .op("TimeUpPanel", &LevelControlling::TimeUpPanel)
        .op("RewardedLevelComp", &LevelControlling::RewardedLevelComp)
        .op("RewardedLevelFail", &LevelControlling::RewardedLevelFail);
}
