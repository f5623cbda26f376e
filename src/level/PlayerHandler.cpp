/*
 * Turns the volumes the bike enters into the progress of the ride. A checkpoint moves the respawn
 * pose, a fail volume or a direct ResetPos call spends a chance, and the finish hands over to
 * LevelControlling after a short delay. Entries and resets first ask rideOver, so they count for
 * nothing after the end. RideRecorder hears of the start, the checkpoints and the finish from
 * here, while a loss is reported to it by LevelControlling.
 */
#include "level/PlayerHandler.h"

#include "level/LevelControlling.h"
#include "level/RiddenBike.h"
#include "level/RideRecorder.h"
#include "platform/physics/physics_body.h"
#include "shared/AudioManagerGP.h"
#include "shared/Showing.h"
#include "shared/UiObjectController.h"

namespace {

void copyPose(sb::SceneObject& to, const sb::SceneObject& from) {
    to.transform().setPosition(from.transform().position());
    to.transform().setRotation(from.transform().rotation());
}

LevelControlling* levelControlling(const char* wanted) {
    LevelControlling* lc = LevelControlling::Instance();
    if (!lc) sb::Log::info(std::string("PlayerHandler: no LevelControlling in the loaded scenes; skipped ") + wanted);
    return lc;
}

}  // namespace

PlayerHandler* PlayerHandler::Instance() { return sb::findSoleInstance(instance()); }

void PlayerHandler::onWake() { sb::claimSoleInstance(instance(), *this); }

void PlayerHandler::onStart() {
    startPos = world().findTagged("startPos");
    resetPos = world().findTagged("resetPos");
    // The respawn marker is laid on the start pose, so a fall before the first checkpoint puts the
    // rider back at the start.
    if (startPos && resetPos)
        copyPose(*resetPos, *startPos);
    else
        sb::Log::error("PlayerHandler: the scene needs one object tagged \"startPos\" and one tagged \"resetPos\"");
    // RideRecorder::fallsSoFar works out the falls as 3 minus this count, so the two numbers must
    // change together.
    remainingChance = 3;
    vehicelAudioOff = world().find("All Audio Sources");
    RideRecorder::tellStart();
}

// finishEntered_ covers the 1.6 s between the line and the panel, the chances cover a loss even
// with no LevelControlling loaded, and resultShown covers the time-up panel. The slot is read
// directly, without the search Instance() may make.
bool PlayerHandler::rideOver() const {
    if (finishEntered_ || remainingChance <= 0) return true;
    LevelControlling* lc = LevelControlling::instance().get();
    return lc && lc->resultShown();
}

void PlayerHandler::onTriggerEntry(const sb::TriggerEntry& entry) {
    if (rideOver()) return;
    if (entry.tag == "finish") {
        // Raised before the rest, so another volume entered while the bike rolls out is ignored.
        finishEntered_ = true;
        // Over the line the ride is over: the bike rolls out of the player's hands.
        game::endPlayerControl(&object());
        // Told at the line, so the recorded time leaves out the delay before the completion panel.
        RideRecorder::tellEnd(true);
        if (confettiParticles) confettiParticles->setSwitchedOn(true);
        setBikeSound(false);
        startRoutine(FinishHandOver());
    }
    if (entry.tag == "checkpoint" && entry.object) {
        if (resetPos) copyPose(*resetPos, *entry.object);
        entry.object->setSwitchedOn(false);  // passed once: entering the spot again does nothing
        RideRecorder::tellCheckpoint();
        game::showObjectOf(checkPointImg, true);
        if (AudioManagerGP* audio = AudioManagerGP::Instance(); audio && audio->checkPointSound) audio->checkPointSound->play();
        startRoutine(FlashCheckPointImage());
    }
    if (entry.tag == "fail") ResetPos();
}

void PlayerHandler::ResetPos() {
    if (rideOver()) {
        sb::Log::info("PlayerHandler: the ride is over; no chance spent");
        return;
    }
    remainingChance -= 1;
    sb::Log::error("RemainingChance :" + std::to_string(remainingChance));
    // With no chance left the bike is not moved back. The sound is switched off here as well,
    // which covers a scene without LevelControlling, where LevelFailed cannot silence it.
    if (remainingChance <= 0) {
        if (LevelControlling* lc = levelControlling("the failure panel")) lc->LevelFailed();
        setBikeSound(false);
        return;
    }
    if (UiObjectController* ui = UiObjectController::Instance()) {
        if (remainingChance == 1) game::showObjectOf(ui->yellowStar2, false);
        if (remainingChance == 2) game::showObjectOf(ui->yellowStar3, false);
    }
    if (resetPos) copyPose(object(), *resetPos);
    startRoutine(FreezeAfterRespawn());
}

sb::Routine PlayerHandler::FinishHandOver() {
    co_await sb::waitSeconds(kFinishHandOver);
    if (LevelControlling* lc = levelControlling("the completion panel")) lc->LevelCompleted();
    if (confettiParticles) confettiParticles->setSwitchedOn(false);
}

sb::Routine PlayerHandler::FlashCheckPointImage() {
    co_await sb::waitSeconds(kCheckPointImageTime);
    game::showObjectOf(checkPointImg, false);
}

// ResetPos has just set the pose; a kinematic body holds it there instead of falling or rolling on
// at once. The body is tested again after the wait, as it may be gone by then.
sb::Routine PlayerHandler::FreezeAfterRespawn() {
    sb::Ref<sb::PhysicsBody> body = findComponent<sb::PhysicsBody>();
    if (body) body->setKinematic(true);
    co_await sb::waitSeconds(kRespawnFreeze);
    if (body) body->setKinematic(false);
}

void PlayerHandler::setBikeSound(bool on) {
    if (vehicelAudioOff) vehicelAudioOff->setSwitchedOn(on);
}

void PlayerHandler::describe(sb::Describe<PlayerHandler>& d) {
    d.field("confettiParticles", &PlayerHandler::confettiParticles)
        .field("checkPointImg", &PlayerHandler::checkPointImg)
        .field("startPos", &PlayerHandler::startPos)
        .field("resetPos", &PlayerHandler::resetPos)
        .field("vehicelAudioOff", &PlayerHandler::vehicelAudioOff)
        .field("remainingChance", &PlayerHandler::remainingChance);
    d.staticField("instance", &PlayerHandler::instance);
    d.op("ResetPos", &PlayerHandler::ResetPos);
}
