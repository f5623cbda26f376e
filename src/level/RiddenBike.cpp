/*
 * Looks up the bike being ridden and takes it out of the player's hands. The lookup reuses its
 * last answer while that bike is still live and tagged, and otherwise searches again, which may
 * give null.
 */
#include "level/RiddenBike.h"

namespace game {

sb::MotorbikeController* RiddenBike::find(sb::World& world) {
    if (sb::MotorbikeController* c = bike_.get(); c && c->object().liveInScene() && c->object().hasTag("Player")) return c;
    // Dropped first, so a failed search returns null and not the old bike.
    bike_ = nullptr;
    for (sb::SceneObject* o : world.findAllTagged("Player"))
        if (auto* c = o->findComponent<sb::MotorbikeController>(); c && c->isLive()) {
            bike_ = c;
            break;
        }
    return bike_.get();
}

void endPlayerControl(sb::MotorbikeController& bike) {
    if (!bike.playerControl) return;
    bike.setPlayerControl(false);
    bike.throttle = 0;
    bike.brake = 0;
    bike.steering = 0;
    bike.boost = false;
}

void endPlayerControl(sb::SceneObject* bike) {
    if (!bike) return;
    if (auto* c = bike->findComponentBelow<sb::MotorbikeController>(true))
        endPlayerControl(*c);
    else
        sb::Log::info("The bike " + bike->name() + " has no motorbike controller; nothing to take from the player");
}

}  // namespace game
