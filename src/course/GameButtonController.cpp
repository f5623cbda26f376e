/*
 * Carries out the in-race button presses and applies the boost while it is held. Most handlers set
 * the world's time scale, play the click and then swap panels or request a scene. Panels, sounds
 * and the rider are looked up at each press and may be absent, in which case only that part of the
 * action is skipped. A restart at once spans two scenes: a static flag on GameplayController is
 * raised before the load, taken by onStart in the new scene and acted on in its first step.
 */
#include "course/GameButtonController.h"

#include <utility>

#include "level/GameplayController.h"
#include "level/PlayerHandler.h"
#include "platform/appservices/app_settings.h"
#include "platform/audio/audio.h"
#include "platform/physics/motorbike_controller.h"
#include "platform/physics/physics_body.h"
#include "platform/ui/ui.h"
#include "shared/AudioManagerGP.h"
#include "shared/PrefsHandler.h"
#include "shared/Showing.h"
#include "shared/UiObjectController.h"

namespace {

// May return null, so callers test the result before touching a panel. Their other effects, such
// as the time scale, go ahead either way.
UiObjectController* panels() {
    UiObjectController* ui = UiObjectController::Instance();
    if (!ui) sb::Log::info("GameButtonController: no UiObjectController in the loaded scenes; panels skipped");
    return ui;
}

}  // namespace

void GameButtonController::onStart() {
    pressCountingSound = 0;
    pressCountingMusic = 0;
    rickshaw = world().findTagged("Player");
    // Reading and clearing the flag together means only the ride that follows a restart at once
    // skips the objective; an ordinary restart later finds it false.
    okAtOnce_ = std::exchange(GameplayController::restartAtOnce(), false);
}

void GameButtonController::onStep() {
    // After every behaviour of the new scene has started, so the objective's OK is the last word.
    if (std::exchange(okAtOnce_, false)) OKBtnOPPressed();
    NosBtnClicked();
}

// Runs every step and can also be called as a named operation, so it checks `pressed` itself. The
// push is an acceleration, which makes the boost the same for a light bike and a heavy one.
void GameButtonController::NosBtnClicked() {
    if (!pressed || !rickshaw) return;
    // A bike out of the player's hands (a ride that has ended) takes no boost either.
    if (auto* bike = rickshaw->findComponent<sb::MotorbikeController>(); bike && !bike->playerControl) return;
    if (auto* body = rickshaw->findComponent<sb::PhysicsBody>())
        body->addForce(rickshaw->transform().forward() * kBoostAcceleration, sb::ForceKind::Acceleration);
}

// A time scale of 0 halts game time for the whole world, so every way out of the pause panel has
// to set it back to 1.
void GameButtonController::PauseBtnPressed() {
    world().setTimeScale(0);
    click();
    setBikeSound(false);
    if (UiObjectController* ui = panels()) {
        game::show(ui->levelPausePanel, true);
        game::show(ui->gamePlayControlsPanel, false);
    }
}

void GameButtonController::ResumeBtnPressed() {
    world().setTimeScale(1);
    setBikeSound(true);
    click();
    if (UiObjectController* ui = panels()) {
        game::show(ui->levelPausePanel, false);
        game::show(ui->gamePlayControlsPanel, true);
    }
}

// The time scale belongs to the world rather than the scene, so it is put back before the reload;
// otherwise a restart from the pause panel would begin frozen.
void GameButtonController::RestartBtnPressed() {
    world().setTimeScale(1);
    setBikeSound(true);
    click();
    world().scenes().load(world().scenes().activeBuildIndex());
}

void GameButtonController::RestartAtOnce() {
    // Must be raised before the load, because the new scene's onStart is what consumes it.
    GameplayController::restartAtOnce() = true;
    RestartBtnPressed();
}

void GameButtonController::HomeBtnPressed() {
    world().setTimeScale(1);
    click();
    world().scenes().load("MainMenu");
}

// Moves on one level and holds the last. From 18 the selection becomes 19; from 19 it becomes 20
// and is set back to 19, so the last level is played again.
void GameButtonController::NextBtnPressed() {
    world().setTimeScale(1);
    click();
    setBikeSound(true);
    PrefsHandler::setSelectedLevel(PrefsHandler::SelectedLevel() + 1);
    world().scenes().load("GamePlay");
    // The load happens at the end of the frame, so the new scene reads the clamped level.
    if (PrefsHandler::SelectedLevel() >= 20) PrefsHandler::setSelectedLevel(19);
}

// Starts the ride from the objective panel. It is called by the button, or by the first step after
// a restart at once.
void GameButtonController::OKBtnOPPressed() {
    world().setTimeScale(1);
    click();
    if (UiObjectController* ui = panels()) {
        game::show(ui->objectivePanel, false);
        game::show(ui->gamePlayControlsPanel, true);
    }
}

// The listener's own flag decides whether sound plays, while the counter only decides which way
// the image changes: 0 shows soundOffImg and becomes 1, 1 hides it and becomes 0. The counter
// moves even when there are no panels.
void GameButtonController::SoundOnOff() {
    sb::SoundListener& listener = sb::SoundListener::of(world());
    listener.paused = !listener.paused;
    UiObjectController* ui = panels();
    if (pressCountingSound == 0) {
        if (ui) game::showImage(ui->soundOffImg, true);
        pressCountingSound = 1;
    } else if (pressCountingSound == 1) {
        if (ui) game::showImage(ui->soundOffImg, false);
        pressCountingSound = 0;
    }
}

// Here the counter decides both playback and image, so the two change together. It flips even when
// no music source is found.
void GameButtonController::MusicOnOff() {
    AudioManagerGP* audio = AudioManagerGP::Instance();
    sb::SoundSource* music = audio ? audio->gamePlaySound.get() : nullptr;
    UiObjectController* ui = panels();
    if (pressCountingMusic == 1) {
        if (music) music->play();
        if (ui) game::showImage(ui->musicOffImg, false);
        pressCountingMusic = 0;
    } else if (pressCountingMusic == 0) {
        if (music) music->stop();
        if (ui) game::showImage(ui->musicOffImg, true);
        pressCountingMusic = 1;
    }
}

// Closes the prompt without writing the "rateus" preference, which only RateNow sets.
void GameButtonController::Later() {
    click();
    if (UiObjectController* ui = panels()) {
        game::show(ui->rateUsPanel, false);
        game::show(ui->levelCompletePanel, true);
    }
}

void GameButtonController::RateNow() {
    click();
    // Stored before the link is looked at, so the answer counts even when no store page can be
    // opened.
    world().prefs().setInt("rateus", 1);
    // Rating takes the player to the store page, then back to the completion panel the prompt
    // stood in for.
    const std::string& link = sb::settingsOf(world()).storePageLink;
    if (!link.empty())
        world().links().open(link);
    else
        sb::Log::info("GameButtonController: no store page link in the settings; nothing opened");
    if (UiObjectController* ui = panels()) {
        game::show(ui->rateUsPanel, false);
        game::show(ui->levelCompletePanel, true);
    }
}

void GameButtonController::GarageBtnClicked() {
    world().setTimeScale(1);
    click();
    world().scenes().load("MainMenu");
    // Written after the load request but still in time, since the scene change waits for the end
    // of the frame.
    world().prefs().setInt("Garage", 1);
}

void GameButtonController::ResetPosBtnClick() {
    if (PlayerHandler* rider = PlayerHandler::Instance())
        rider->ResetPos();
    else
        sb::Log::info("GameButtonController: no PlayerHandler in the loaded scenes; reset skipped");
}

void GameButtonController::click() {
    AudioManagerGP* audio = AudioManagerGP::Instance();
    if (audio && audio->clickSound) audio->clickSound->play();
}

// Switches the rider's vehicelAudioOff object on or off. Without a rider or that object nothing
// happens, so handlers can call it unconditionally.
void GameButtonController::setBikeSound(bool on) {
    PlayerHandler* rider = PlayerHandler::Instance();
    if (rider && rider->vehicelAudioOff) rider->vehicelAudioOff->setSwitchedOn(on);
}

void GameButtonController::describe(sb::Describe<GameButtonController>& d) {
    d.field("pressCountingSound", &GameButtonController::pressCountingSound)
        .field("pressCountingMusic", &GameButtonController::pressCountingMusic)
        .field("rickshaw", &GameButtonController::rickshaw)
        .field("pressed", &GameButtonController::pressed);
    d.op("NosBtnClicked", &GameButtonController::NosBtnClicked)
        .op("PauseBtnPressed", &GameButtonController::PauseBtnPressed)
        .op("ResumeBtnPressed", &GameButtonController::ResumeBtnPressed)
        .op("RestartBtnPressed", &GameButtonController::RestartBtnPressed)
        .op("RestartAtOnce", &GameButtonController::RestartAtOnce)
        .op("HomeBtnPressed", &GameButtonController::HomeBtnPressed)
        .op("NextBtnPressed", &GameButtonController::NextBtnPressed)
        .op("OKBtnOPPressed", &GameButtonController::OKBtnOPPressed)
        .op("SoundOnOff", &GameButtonController::SoundOnOff)
        .op("MusicOnOff", &GameButtonController::MusicOnOff)
        .op("Later", &GameButtonController::Later)
        .op("RateNow", &GameButtonController::RateNow)
        .op("GarageBtnClicked", &GameButtonController::GarageBtnClicked)
        .op("ResetPosBtnClick", &GameButtonController::ResetPosBtnClick);
}
