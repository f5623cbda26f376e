#pragma once
// Moves its object along an authored path at a steady speed, facing where it goes: the
// computer-driven riders. The path is a list of points in world space, or of waypoint
// objects (read afresh each frame, so they may move). Waypoints whose objects are inactive
// are passed over, and with none active it waits: a route may list the markers of several
// courses of which the scene shows one. Disabled, it holds its place; enabled
// again, it carries on toward the point it was heading for. Scaled game time: it halts
// while the game is paused. A kinematic body on the object sweeps along with it and pushes
// what it meets.

#include "platform/core/engine.h"

namespace sb {

class PathFollower : public Component {
    SB_COMPONENT(PathFollower)
public:
    std::vector<Vec3> points;
    std::vector<ObjectRef> waypoints;  // used when points is empty
    float speed = 10;                  // units/s
    bool loop = false;                 // from the last point back to the first
    bool faceAlongPath = true;
    float turnRate = 8;  // 1/s easing of the facing; 0 turns at once
    int next = 0;        // index of the point being headed for

    bool finished() const { return finished_; }
    std::size_t pointCount() const;
    Vec3 pointAt(std::size_t i) const;
    // Whether point i is on the path now: always for points, for waypoints while their
    // objects are active.
    bool usable(std::size_t i) const;
    void Restart();

    void onStep() override;
    static void describe(Describe<PathFollower>& d);

private:
    bool finished_ = false;
};

}  // namespace sb
