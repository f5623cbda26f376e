#pragma once
// Keeps its object (a camera rig) at an offset from a target, easing toward it, and turns it
// to look at the target. Runs after every behaviour's step, in game time, so it stands
// still while the game is paused. Disable it to leave the camera where it is.

#include "platform/core/engine.h"

namespace sb {

class FollowCamera : public Component {
    SB_COMPONENT(FollowCamera)
public:
    ObjectRef target;
    // In world space from the target. The default stands beside the course on its +x side,
    // a little ahead, so looking back at the bike shows the course running left to right.
    Vec3 offset{12, 2.5f, 3};
    float smoothing = 6;  // 1/s; 0 follows rigidly
    bool lookAtTarget = true;
    Vec3 lookOffset{0, 0.5f, 3};  // the point looked at, from the target: a little ahead of it

    // Puts the camera on its spot at once (after a respawn, say).
    void Snap();

    void onLateStep() override;
    static void describe(Describe<FollowCamera>& d);

private:
    void place(float fraction);
};

}  // namespace sb
