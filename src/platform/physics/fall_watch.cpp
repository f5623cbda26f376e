/*
 * Turns a bike's tilt and speed, or the rider's request, into an entry into a trigger volume. The
 * contact check and the per-step check both hand over to one reporting routine, whose shared flag
 * mutes them until the step check sees the bike grounded and upright, so later falls are heard
 * only if steps keep coming.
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

float FallWatch::tiltDegrees(const SceneObject& chassis) {
    // Rounding can push up.y just past 1, where acos gives NaN. A y of -0.5 gives 120 degrees,
    // beyond the default fallTilt of 100.
    float up = std::clamp(chassis.transform().up().y, -1.0f, 1.0f);
    return glm::degrees(std::acos(up));
}

void FallWatch::contact(MotorbikeController& bike, const ContactEntry& e) {
    if (!bike.playerControl) return;
    // Only the chassis counts: wheels touch the ground all the time.
    auto* own = dynamic_cast<CollisionShape*>(e.ownCollider);
    if (!own || &own->object() != &bike.object() || own->isTrigger) return;
    auto* other = dynamic_cast<CollisionShape*>(e.collider);
    if (other && other->isTrigger) return;
    if (tiltDegrees(bike.object()) >= fallTilt) report(bike, "landed on its back");
}

void FallWatch::step(MotorbikeController& bike, float dt) {
    // Done ahead of the early return, so recovery is noticed even with player control off or the
    // bike moving fast.
    if (awaitingRecovery_ && bike.grounded() && tiltDegrees(bike.object()) < uprightTilt) awaitingRecovery_ = false;
    if (!bike.playerControl || tiltDegrees(bike.object()) < fallTilt || std::abs(bike.speed()) > stalledSpeed) {
        stalled_ = 0;
        return;
    }
    stalled_ += dt;
    if (stalled_ >= stalledSeconds) report(bike, "lay upturned");
}

void FallWatch::putBack(MotorbikeController& bike) {
    if (bike.playerControl) report(bike, "was put back at the last checkpoint by its rider", true);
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
        // Set only once a volume is found, so a fall with nowhere to go doesn't mute the next, and
        // before the send, so it already holds while listeners run.
        awaitingRecovery_ = true;
        Log::info(std::string("The rider fell: the bike ") + why);
        physics::sendTriggerEntry(bike.findComponent<CollisionShape>(), shape);
        return;
    }
}

}  // namespace sb
