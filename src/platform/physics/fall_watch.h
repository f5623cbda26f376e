#pragma once
// Tells a course that its rider fell: the chassis landed on something solid while the bike
// lay on its side or back, or the bike has lain upturned and stalled for a while. A fall is
// reported the way leaving the course is: as an entry into the course's fall volume (the
// first live object carrying one of the world's FallVolumeTags), so the level's own zones
// handle it. A world that names no fall volumes hears of no falls.
//
// One report per fall: after a report the watch waits until the bike is upright on its wheels
// again (a respawn puts it so) before it reports another, however long it lies or bounces.
// The rider's own request to be put back is reported whenever it comes.

#include "platform/core/engine.h"

#include <string>
#include <vector>

namespace sb {

class MotorbikeController;

// The tags of the volumes a fall counts as entering, in the order they are looked for: a world
// service the game provides at start-up.
struct FallVolumeTags {
    std::vector<std::string> tags;
};

class FallWatch {
public:
    float fallTilt = 100;  // degrees from upright at which the bike counts as lying down
    float stalledSpeed = 1.5f;
    float stalledSeconds = 2;
    float uprightTilt = 45;  // degrees from upright within which a grounded bike has recovered

    // A solid contact reached the bike; `ownCollider` is the bike's collider that touched.
    void contact(MotorbikeController& bike, const ContactEntry& e);
    // Once per fixed step, in game time.
    void step(MotorbikeController& bike, float dt);
    // The rider asked to go back to the last checkpoint (or the game puts a bike back for them,
    // saying `why` in the log's words "the bike ..."): reported as a fall at once, whether or
    // not an earlier fall has been recovered from.
    void putBack(MotorbikeController& bike, const char* why = "was put back at the last checkpoint by its rider");

    static float tiltDegrees(const SceneObject& chassis);
    // A limit's cosine, worked out again only when the limit changes.
    struct LimitCosine {
        float degrees = -1;
        float cosine = 0;
        float of(float limit);
    };
    // tiltDegrees(chassis) < limit, the same answer, without the arc cosine when the bike is
    // clearly within the limit (every step of an upright ride).
    static bool tiltUnder(const SceneObject& chassis, float limit, LimitCosine& kept);

private:
    void report(MotorbikeController& bike, const char* why, bool evenUnrecovered = false);

    float stalled_ = 0;
    bool awaitingRecovery_ = false;  // a fall was reported and the bike has not recovered yet
    LimitCosine fallCosine_, uprightCosine_;
};

}  // namespace sb
