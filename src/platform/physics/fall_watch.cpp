/*
 * Decides when a bike has fallen and reports it as an entry into a fall volume. A tilted chassis
 * contact, the stall time summed in step() and a direct putBack() all lead to report(), and all
 * need playerControl. Once report() sets awaitingRecovery_, only step() clears it, so step() must
 * keep running for a later fall to be heard; putBack() passes over it.
 */
#include "platform/physics/fall_watch.h"

#include <cmath>

#include "platform/physics/collision_shapes.h"
#include "platform/physics/entries.h"
#include "platform/physics/motorbike_controller.h"

namespace sb {

namespace {
CollisionShape* volumeShape(SceneObject& volume) {
    for (CollisionShape* s : volume.findComponentsBelow<CollisionShape>())
        if (s->isTrigger) return s;
    return nullptr;
}
}  // namespace

namespace {
// The clamp stops rounding just past 1 from making the arc cosine NaN.
float uprightShare(const SceneObject& chassis) { return std::clamp(chassis.transform().up().y, -1.0f, 1.0f); }
float degreesFromUpright(float up) { return glm::degrees(std::acos(up)); }
}  // namespace

float FallWatch::tiltDegrees(const SceneObject& chassis) { return degreesFromUpright(uprightShare(chassis)); }

float FallWatch::LimitCosine::of(float limit) {
    if (limit != degrees) {
        degrees = limit;
        cosine = std::cos(glm::radians(limit));
    }
    return cosine;
}

bool FallWatch::tiltUnder(const SceneObject& chassis, float limit, LimitCosine& kept) {
    // A larger up means a smaller tilt. For a limit of 100 degrees the cosine is about -0.174, so
    // any up above about -0.173 takes the short way.
    float up = uprightShare(chassis);
    // The arc cosine falls at least a radian per unit, so a margin of 0.001 over the limit's
    // cosine is far more than both functions' rounding: the answer is the same.
    if (limit > 0 && limit < 180 && up > kept.of(limit) + 1e-3f) return true;
    return degreesFromUpright(up) < limit;
}

void FallWatch::contact(MotorbikeController& bike, const ContactEntry& e) {
    if (!bike.playerControl) return;
    // Only the chassis counts: wheels touch the ground all the time.
    auto* own = dynamic_cast<CollisionShape*>(e.ownCollider);
    if (!own || &own->object() != &bike.object() || own->isTrigger) return;
    auto* other = dynamic_cast<CollisionShape*>(e.collider);
    // A contact with no collider on the other side still counts.
    if (other && other->isTrigger) return;
    if (!tiltUnder(bike.object(), fallTilt, fallCosine_)) report(bike, "landed on its back");
}

void FallWatch::step(MotorbikeController& bike, float dt) {
    // Comes before the early return, so recovery is noticed even without player control. Turning
    // upright in the air is not enough.
    if (awaitingRecovery_ && bike.grounded() && tiltUnder(bike.object(), uprightTilt, uprightCosine_)) awaitingRecovery_ = false;
    if (!bike.playerControl || tiltUnder(bike.object(), fallTilt, fallCosine_) || std::abs(bike.speed()) > stalledSpeed) {
        stalled_ = 0;
        return;
    }
    // Only an unbroken stall adds up: at a dt of 0.02, two seconds take about 100 steps in a row.
    stalled_ += dt;
    if (stalled_ >= stalledSeconds) report(bike, "lay upturned");
}

void FallWatch::putBack(MotorbikeController& bike, const char* why) {
    if (bike.playerControl) report(bike, why, true);
}

void FallWatch::report(MotorbikeController& bike, const char* why, bool evenUnrecovered) {
    World& world = bike.world();
    if (awaitingRecovery_ && !evenUnrecovered) return;
    stalled_ = 0;
    const FallVolumeTags* volumes = world.service<FallVolumeTags>();
    if (!volumes) return;
    for (const std::string& tag : volumes->tags) {
        SceneObject* volume = world.findTagged(tag);
        if (!volume) continue;
        CollisionShape* shape = volumeShape(*volume);
        if (!shape) continue;
        // Set before the entry is sent, so a contact raised by its handlers cannot report the same
        // fall again.
        awaitingRecovery_ = true;
        Log::info(std::string("The rider fell: the bike ") + why);
        physics::sendTriggerEntry(bike.findComponent<CollisionShape>(), shape);
        return;
    }
}

}  // namespace sb
