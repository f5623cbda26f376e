/*
 * Fills the world's riding input once a frame from one of three riders. The human-like rider
 * decides from a Sight, the riding bot from the bike's exact state, and held keys need neither.
 * The boost hold then works on the result, and autoplayFor picks the rider when the run starts.
 */
#include "qa/autoplay/autoplay_system.h"

#include <cmath>

#include "course/BoostHold.h"

#include "platform/input/riding_input.h"
#include "platform/physics/motorbike_controller.h"
#include "platform/physics/physics_body.h"

namespace app {

BikeState bikeState(const sb::MotorbikeController& bike) {
    BikeState s;
    glm::vec3 f = bike.transform().forward();
    // The bike rides along z with y up, so a forward of equal y and z is 45 degrees nose up.
    s.pitch = std::atan2(f.y, f.z);
    if (sb::PhysicsBody* body = bike.chassis()) {
        glm::vec3 v = body->velocity();
        s.velocity = {v.z, v.y};
        s.pitchRate = -body->angularVelocity();  // the body's positive turn pitches the nose down
    }
    s.grounded = bike.grounded();
    s.speedLimit = bike.speedLimit;
    return s;
}

void AutoplaySystem::input() {
    // Comes before the early return, so it also looks while the bike does not answer the keys.
    objective_.look(world_);
    auto* input = world_.service<sb::RidingInput>();
    sb::MotorbikeController* bike = bike_.find(world_);
    if (!input || !bike || !bike->playerControl) return;
    if (held_ != HeldKeys::None) {
        // Only while the bike answers the keys (above): the intro and countdown pass untouched.
        *input = {};
        input->throttle = 1;
        input->boost = held_ == HeldKeys::ThrottleAndBoost;
    } else if (human_) {
        Sight s = sight_.look(world_, *bike);
        *input = human_->decide(s);
    } else {
        *input = bot_.decide(bikeState(*bike), world_.gameDelta());
    }
    // Must follow the decision, since it takes the boost just written.
    boost_.apply(world_, input->boost);
}

std::unique_ptr<AutoplaySystem> autoplayFor(sb::World& world, const Options& options) {
    // The human-like rider wins when held keys are set as well.
    if (options.humanRider) {
        HumanRiderSettings human{options.reaction, options.seed, {}};
        for (const std::string& name : options.ignoredTips)
            if (auto tip = tipNamed(name)) human.unheeded.push_back(*tip);
        return std::make_unique<AutoplaySystem>(world, human);
    }
    if (options.held != HeldKeys::None) return std::make_unique<AutoplaySystem>(world, options.held);
    return std::make_unique<AutoplaySystem>(world);
}

}  // namespace app
