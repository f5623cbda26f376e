/*
 * Each step compares the bike's position with an anchor and adds up game time while it stays near.
 * Moving off, or being put back, goes through startAgain, which resets anchor, time and hint
 * together.
 */
#include "level/StuckWatch.h"

#include <fmt/format.h>

#include "platform/input/riding_input.h"
#include "shared/Showing.h"

void StuckWatch::onStep() {
    sb::MotorbikeController* bike = bike_.find(world());
    if (!bike || !bike->playerControl || !bike->enabled()) {
        anchored_ = false;
        stuckFor_ = 0;
        showHint(false);
        return;
    }
    const sb::Vec3 at = bike->transform().position();
    // Distance runs from the anchor, not the last step, so slow creeping adds up: with a limit of
    // 1, steps of 0.4 re-anchor on the third (1.2).
    if (!anchored_ || glm::distance(at, anchor_) > moveOnDistance) {
        startAgain(at);
        return;
    }
    const float dt = static_cast<float>(world().gameDelta());
    if (dt <= 0) return;  // paused, or a panel holds the world
    const sb::RidingInput* input = world().service<sb::RidingInput>();
    const bool trying = input && (input->throttle > 0 || input->boost);
    if (!trying && !hintShown_) return;
    stuckFor_ += dt;
    if (!hintShown_ && stuckFor_ >= stuckSeconds) {
        sb::Log::info(fmt::format("StuckWatch: the bike has not moved on in {:g} s of riding; the way back is shown", stuckSeconds));
        showHint(true);
    }
    // One timer serves both waits: with 3 and 4 seconds the hint comes at 3 and the put-back at 7.
    if (hintShown_ && stuckFor_ >= stuckSeconds + putBackSeconds) {
        sb::Log::info(fmt::format("StuckWatch: still stuck {:g} s later; the bike is put back as a fall", putBackSeconds));
        bike->falls.putBack(*bike, "was stuck and was put back at the last checkpoint");
        startAgain(bike->transform().position());
    }
}

void StuckWatch::startAgain(const sb::Vec3& at) {
    anchor_ = at;
    anchored_ = true;
    stuckFor_ = 0;
    showHint(false);
}

void StuckWatch::showHint(bool on) {
    // Callers pass false on many steps; only a change reaches game::show.
    if (hintShown_ == on) return;
    hintShown_ = on;
    game::show(hint, on);
}

void StuckWatch::describe(sb::Describe<StuckWatch>& d) {
    d.field("hint", &StuckWatch::hint)
        .field("stuckSeconds", &StuckWatch::stuckSeconds)
        .field("putBackSeconds", &StuckWatch::putBackSeconds)
        .field("moveOnDistance", &StuckWatch::moveOnDistance);
}
