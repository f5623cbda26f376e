#pragma once
// The bike the player rides in either level flow, and the end of the player's hold on it.

#include "platform/core/engine.h"
#include "platform/physics/motorbike_controller.h"

namespace game {

// The first live object tagged "Player" that carries a motorbike controller, kept while it
// stays so (the controller-flow's bike of the chosen vehicle, the rider flow's handler's bike).
class RiddenBike {
public:
    sb::MotorbikeController* find(sb::World& world);

private:
    sb::Ref<sb::MotorbikeController> bike_;
};

// The level is over for the player: the bike takes no more input from the riding controls
// (keys, pad, touch, bots: none of them, nor the way back to the checkpoint) and lets go of the
// throttle, brake, lean and boost it held. A bike already out of the player's hands is left as
// whatever took it set it (the finish zone's drift to a stop).
void endPlayerControl(sb::MotorbikeController& bike);
// The same for the bike on `bike` or below it; an object without one is named in the log.
void endPlayerControl(sb::SceneObject* bike);

}  // namespace game
