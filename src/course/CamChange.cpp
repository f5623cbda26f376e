/*
 * Reacts to the tagged volumes and props one bike touches. A trigger entry is filtered, then
 * passed by tag to zoneEntered, which switches views and time scale itself and leaves the finish
 * and the fall to their own methods. Effects that must end later are scheduled by name, and those
 * callbacks put back what the zone changed. The level's state sits in GameplayController's shared
 * flags, which are read before a checkpoint, finish or fall is handled. Its instance may be
 * absent, in which case the steps that need it are skipped and the rest still run.
 */
#include "course/CamChange.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "level/GameplayController.h"
#include "level/RiddenBike.h"
#include "platform/physics/physics.h"
#include "platform/ui/image.h"
#include "shared/SceneLists.h"

using game::entry;
using game::show;

namespace {

// A braking force of `factor` times the body's velocity, for one fixed step. The push is
// held to what brings the bike to rest within that step: a light bike must stop, not be
// flung backwards.
void brakeAlongVelocity(sb::PhysicsBody& body, float factor) {
    // The force is the smaller of factor times speed and the force that removes all momentum in
    // one step. Speed cancels out of that comparison, so the cap applies once factor exceeds mass
    // divided by the step. With a step of 0.02 s, for example, a factor of 10000 is capped for a
    // body lighter than 200.
    const sb::Vec3 v = body.velocity();
    const float speed = glm::length(v);
    // A body at rest has no direction to brake against, and the division by speed below needs a
    // value above zero.
    if (speed <= 0) return;
    const float mass = std::max(body.totalMass(), 1e-6f);
    const float wanted = factor * speed;
    const float stopping = mass * speed / static_cast<float>(sb::World::kFixedStep);
    body.addForce(-v * (std::min(wanted, stopping) / speed), sb::ForceKind::Force);
}

sb::SceneObject* bikeOf(GameplayController& gc) { return gc.currentBike(); }

}  // namespace

void CamChange::onStart() {
    instance() = this;
    // Assigned on start, so a value given to the field before then is not the one typed after a
    // fall.
    txtStoreStr = "Let's take another chance!";
}

void CamChange::onTriggerEntry(const sb::TriggerEntry& e) {
    // Only the bike entering a volume counts, not something entering a volume on the bike.
    if (auto* own = dynamic_cast<sb::CollisionShape*>(e.ownCollider); own && own->isTrigger) return;
    zoneEntered(e.tag, e.object);
}

// Each test stands alone, and a tag that matches none of them does nothing. Camera and stunt zones
// still react after the level has ended; the checkpoint, finish and fall zones do not.
void CamChange::zoneEntered(const std::string& tag, sb::SceneObject* volume) {
    GameplayController* gc = GameplayController::instance().get();
    const int v = GameplayController::vehicleIndex();

    if (tag == "camround") {
        show(camround, true);
        show(camOrig, false);
    }
    if (tag == "camreturn") {
        show(camOrig, true);
        show(camround, false);
    }
    if (tag == "EndCam") show(camOrig, false);
    // Once the level has ended, nothing along the course changes its result any more.
    const bool levelOver = GameplayController::gameEnd();
    if (tag == "checkpoint" && !levelOver) {
        // Without a controller the volume is left as it was, so a later entry tries again.
        if (!gc) {
            sb::Log::info("CamChange: no level controller in this run, checkpoint skipped");
        } else {
            // The volume becomes startPos before CheckPoint() is called, so the controller already
            // holds the new place when it runs.
            gc->startPos = volume;
            show(volume, false);
            gc->CheckPoint();
        }
    }
    if (tag == "sidecam") {
        world().setTimeScale(kSlowMotionScale);
        show(sideimg, true);
        auto* picture = sideimg ? sideimg->findComponent<sb::Image>() : nullptr;
        // The list must hold at least one sprite before an index is drawn from it; with an empty
        // list the picture keeps the sprite it has.
        if (picture && !changesprite.empty())
            picture->sprite = changesprite[world().random().range(0, static_cast<int>(changesprite.size()))];
        schedule("InvokeScaleTime", 2);
    }
    if (tag == "TopCam") {
        show(camTop, true);
        show(camOrig, false);
    }
    // Ends a side view: normal time, the original camera back, the other two views hidden. With a
    // controller, the dummy bike for the current vehicle index is hidden too and the first child
    // of the real bike is shown again.
    if (tag == "camreturnside") {
        world().setTimeScale(1);
        show(camOrig, true);
        show(camTop, false);
        show(camroundside, false);
        if (gc) {
            show(entry(gc->dummyBikes, v, "dummyBikes"), false);
            if (auto* bike = bikeOf(*gc)) show(bike->child(0), true);
        }
    }
    if (tag == "Jump") {
        show(jumpText, true);
        schedule("TextOff", 2);
    }
    if (tag == "GameWin" && !levelOver) finishSequence(volume);
    if (tag == "gameover" && !levelOver) fallHandling();
}

// Slows time, takes the bike from the player, brakes it and marks the level won. The win flag, the
// retagging and the scheduled end do not depend on a controller, so the level can finish without
// one.
void CamChange::finishSequence(sb::SceneObject* volume) {
    world().setTimeScale(kSlowMotionScale);
    GameplayController* gc = GameplayController::instance().get();
    if (!gc) {
        sb::Log::info("CamChange: no level controller in this run, finish camera and bike left alone");
    } else {
        if (auto* rideCam = entry(gc->StartController, 3, "StartController"))
            if (auto* follow = rideCam->findComponent<sb::FollowCamera>()) follow->setEnabled(false);
        if (auto* bike = bikeOf(*gc)) {
            auto* rider = bike->findComponent<sb::MotorbikeController>();
            // Out of the player's hands: the throttle they held lets go too.
            if (rider) game::endPlayerControl(*rider);
            if (auto* body = bike->findComponent<sb::PhysicsBody>()) {
                body->releaseConstraints();
                if (rider) rider->setSteering(1);
                // This is one push lasting a single step, not a held brake. EndDriftOff makes the
                // final stop.
                brakeAlongVelocity(*body, 10000);
            } else if (rider) {
                rider->setSteering(1);
            }
        }
    }
    schedule("EndDriftOff", 2);
    GameplayController::gameWin() = true;
    // No branch in zoneEntered matches "done", so entering the volume again cannot start a second
    // finish.
    if (volume) volume->setTag("done");
}

// Second half of the finish, run by the schedule set in finishSequence. The velocity is cleared
// while the body is still dynamic; making it kinematic afterwards keeps later forces from moving
// it.
void CamChange::EndDriftOff() {
    world().setTimeScale(1);
    if (auto* follow = camOrig ? camOrig->findComponent<sb::FollowCamera>() : nullptr) follow->setEnabled(false);
    if (auto* body = findComponent<sb::PhysicsBody>()) {
        brakeAlongVelocity(*body, 5000);
        body->setVelocity(sb::Vec3(0));
        body->setKinematic(true);
    }
}

// The fall is counted before the comparison, so a limit of 3 would let falls 1 to 3 respawn and
// end the game on the fourth. The fall that ends the game returns early, with no respawn and no
// typed message.
void CamChange::fallHandling() {
    GameplayController::chance() += 1;
    sb::Log::info(std::to_string(GameplayController::chance()));
    if (GameplayController::chance() > GameplayController::kForgivenFalls) {
        GameplayController::gameover() = true;
        return;
    }
    GameplayController* gc = GameplayController::instance().get();
    if (!gc) {
        sb::Log::info("CamChange: no level controller in this run, respawn skipped");
    } else {
        gc->ReSpawnButton();
        show(gc->chancePanel, true);
    }
    startTyping();
}

void CamChange::TextOff() { show(jumpText, false); }

void CamChange::InvokeScaleTime() {
    world().setTimeScale(1);
    show(sideimg, false);
}

// Works on a copy, so changing txtStoreStr between waits cannot disturb a message being typed. The
// text reference is tested for every character because it may go away during a wait. The 26
// characters of the default message take about 1.04 s.
sb::Routine CamChange::txtCharByChar() {
    const std::string message = txtStoreStr;
    for (char c : message) {
        if (anotherchance) anotherchance->text.push_back(c);
        co_await sb::waitSeconds(0.04);
    }
}

void CamChange::onContactEntry(const sb::ContactEntry& contact) {
    if (contact.tag != "balling") return;
    if (onetime)
        onetime->playOneShot(bottel);
    else
        sb::Log::info("CamChange: no prop sound source");
}

void CamChange::describe(sb::Describe<CamChange>& d) {
    d.field("camround", &CamChange::camround)
        .field("camOrig", &CamChange::camOrig)
        .field("camTop", &CamChange::camTop)
        .field("camroundside", &CamChange::camroundside)
        .field("sideimg", &CamChange::sideimg)
        .field("jumpText", &CamChange::jumpText)
        .field("changesprite", &CamChange::changesprite)
        .field("onetime", &CamChange::onetime)
        .field("bottel", &CamChange::bottel)
        .field("anotherchance", &CamChange::anotherchance)
        .field("txtStoreStr", &CamChange::txtStoreStr);
    d.staticField("instance", &CamChange::instance);
    // The names passed to schedule above match these strings, so rename both together. The typing
    // entry points at startTyping because the coroutine has to be handed to startRoutine to run.
    d.op("TextOff", &CamChange::TextOff)
        .op("InvokeScaleTime", &CamChange::InvokeScaleTime)
        .op("EndDriftOff", &CamChange::EndDriftOff)
        .op("txtCharByChar", &CamChange::startTyping);
}
