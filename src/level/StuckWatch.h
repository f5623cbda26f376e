#pragma once
// Watches a ride, in either level flow, for a bike that cannot go on: the player holds the
// throttle or the boost and the bike stays within `moveOnDistance` of where it stood for
// `stuckSeconds` (wedged across a pit, the rear wheel down and the front one on the far edge,
// say). Then the way back shows at once (`hint`, whose text names the player's own binding:
// WayBackText), and if the bike is still there `putBackSeconds` later it is put back as a
// fall: the bike's fall watch reports it to the course as it reports the way-back key, so the
// level's own rules count it (one of the level-controller flow's forgiven falls; one of the
// rider flow's chances).
//
// Both waits count game time: a pause stops them. Letting go of the throttle pauses the first
// wait without starting it again (a stuck bike stays stuck while the player tries leaning);
// once the hint shows, the second runs whatever the player holds. Moving on further than the
// distance starts both again. A bike out of the player's hands (a level that has ended, the
// finish zone's drift) is never stuck, and the hint goes.

#include "level/RiddenBike.h"
#include "platform/core/engine.h"

class StuckWatch : public sb::Behaviour {
    SB_COMPONENT(StuckWatch)
public:
    // Longer than a bike takes to get going from a standstill or to climb out of a dip at full
    // throttle, short enough that a player wedged somewhere is not left guessing.
    static constexpr float kStuckSeconds = 3;
    // Time to read the hint and press the key (the put-back costs a fall either way), short
    // enough that a player who does not is not left standing.
    static constexpr float kPutBackSeconds = 4;
    // More than a wedged bike rocks to and fro under throttle; less than any riding covers.
    static constexpr float kMoveOnDistance = 1;

    sb::ObjectRef hint;  // shown while the bike is stuck
    float stuckSeconds = kStuckSeconds;
    float putBackSeconds = kPutBackSeconds;
    float moveOnDistance = kMoveOnDistance;

    void onStep() override;

    bool stuck() const { return hintShown_; }

    static void describe(sb::Describe<StuckWatch>& d);

private:
    void startAgain(const sb::Vec3& at);
    void showHint(bool on);

    game::RiddenBike bike_;
    sb::Vec3 anchor_{0};
    bool anchored_ = false;
    float stuckFor_ = 0;  // seconds of trying to ride (then of any riding) without moving on
    bool hintShown_ = false;
};
