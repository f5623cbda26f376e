#pragma once
// The moving rider of an intro cut-scene. It shows the cut-scene's model of the chosen bike,
// rides in a straight line toward its target, and when it reaches the start marker (a
// trigger tagged "startCube") starts its animation and asks the level controller to hand
// over to the ride.

#include <vector>

#include "platform/animation/animation.h"
#include "platform/core/engine.h"

class CutSceneScript : public sb::Behaviour {
    SB_COMPONENT(CutSceneScript)
public:
    sb::ObjectRef target;
    float speed = 0;                          // units per second
    sb::Ref<sb::KeyframeAnimation> animPlay;  // disabled in the scene, enabled at the marker
    std::vector<sb::ObjectRef> Dummy;         // bike models by vehicle index, inactive in the scene

    void onStart() override;
    void onStep() override;
    void onTriggerEntry(const sb::TriggerEntry& entry) override;

    static void describe(sb::Describe<CutSceneScript>& d);
};
