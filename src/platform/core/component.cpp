/*
 * Ties a component to the services of its world: enable and disable hooks go through its object,
 * delayed calls through the world's queue of them, and routines through the scheduler. Operations
 * are named by string and looked up in the component's type information. Most calls reach the
 * world through the object and its scene, so the component must already be placed in a scene.
 */
#include "platform/core/component.h"

#include "platform/core/delayed_calls.h"
#include "platform/core/frame_lists.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace sb {

Component::~Component() {
    if (routineHost_) routineHost_->ownerGone(*this);
}

void Component::leavePlay() {
    // The epoch moves first, so whatever runs inside ownerLeftPlay already reads the new value.
    ++lifeEpoch_;
    if (routineHost_) routineHost_->ownerLeftPlay(*this);
}

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->scene()->world(); }
const std::string& Component::name() const { return object_->name(); }

void Component::setEnabled(bool on) {
    // world() goes through the object and its scene, so both are tested first; a component not yet
    // placed can still be switched.
    if (object_ && object_->scene()) world().expectChangeAllowed("Component::setEnabled");
    if (enabled_ == on) return;
    enabled_ = on;
    // The new flag is already stored, so a component that is not in play keeps the setting without
    // any hook being called.
    if (!object_ || !object_->liveInScene() || !woken_ || destroying_) return;
    // enableDelivered_ keeps the hooks paired: no second enable without a disable between, and no
    // disable that had no enable.
    if (on && !enableDelivered_)
        object_->deliverEnable(*this);
    else if (!on && enableDelivered_)
        object_->deliverDisable(*this);
}

bool Component::isLive() const { return enabled_ && !destroying_ && object_ && object_->liveInScene(); }

// A period of 0 asks for a single call.
void Component::schedule(std::string_view operation, double delaySeconds) { scheduleRepeating(operation, delaySeconds, 0); }

void Component::scheduleRepeating(std::string_view operation, double firstDelay, double period) {
    const OperationInfo* op = type().operation(operation);
    if (!op) {
        Log::error(std::string("Trying to schedule ") + type().name + "." + std::string(operation) + ", which has no such operation");
        return;
    }
    if (op->arg != ArgKind::None) {
        Log::error(std::string("Trying to schedule ") + type().name + "." + std::string(operation) + ", which needs an argument");
        return;
    }
    World& w = world();
    SB_EXPECT_MAIN_THREAD("Component::schedule");
    // The due time is absolute game time: at 12.0 a delay of 1.5 gives 13.5. Negative values
    // become 0, so a negative period asks for a single call too.
    w.delayedCalls().schedule(*this, *op, w.gameTime() + std::max(0.0, firstDelay), std::max(0.0, period));
}

void Component::cancelScheduled() {
    SB_EXPECT_MAIN_THREAD("Component::cancelScheduled");
    world().delayedCalls().cancel(*this);
}
void Component::cancelScheduled(std::string_view operation) {
    SB_EXPECT_MAIN_THREAD("Component::cancelScheduled");
    world().delayedCalls().cancel(*this, operation);
}
bool Component::isScheduled(std::string_view operation) const { return world().delayedCalls().pending(*this, operation); }

void Component::startRoutine(Routine routine) {
    SB_EXPECT_MAIN_THREAD("Component::startRoutine");
    if (!routine) return;
    // The object must be live, but enabled_ is not checked: a disabled component on an active
    // object may start routines.
    if (!isAlive() || !object_ || !object_->liveInScene()) {
        Log::error("Cannot start a routine on " + type().name + " of \"" + (object_ ? object_->name() : std::string()) +
                   "\": its object is not active");
        return;
    }
    World& w = world();
    w.routines().start(*this, std::move(routine), w.frameCount(), w.gameTime(), w.realTime());
}

void Component::stopAllRoutines() { world().routines().stopAll(*this); }

// Runs whether or not the component is live, and reports an unknown name through the result, where
// schedule logs it.
bool Component::call(std::string_view operation, const OpArgument& argument) {
    const OperationInfo* op = type().operation(operation);
    if (!op) return false;
    op->call(*this, argument);
    return true;
}

}  // namespace sb
