/*
 * Moves its object a limited step toward the target each frame, and stays put without a target.
 */
#include "course/moveTowards.h"

sb::Vec3 moveTowards::stepToward(sb::Vec3 from, sb::Vec3 to, float maxDistance) {
    sb::Vec3 gap = to - from;
    float distance = glm::length(gap);
    // A gap of 3 with a limit of 4 lands exactly on `to`. The zero test keeps a negative limit
    // from reaching the division.
    if (distance <= maxDistance || distance == 0) return to;
    return from + gap / distance * maxDistance;
}

void moveTowards::onStep() {
    sb::SceneObject* goal = target.get();
    if (!goal) return;
    sb::Vec3 here = transform().position();
    sb::Vec3 there = goal->transform().position();
    sb::Vec3 next = stepToward(here, there, time * static_cast<float>(world().gameDelta()));
    if (next != here) transform().setPosition(next);  // a still frame leaves the placement untouched
}

void moveTowards::describe(sb::Describe<moveTowards>& d) { d.field("target", &moveTowards::target).field("time", &moveTowards::time); }
