#pragma once
// The camera views a rideable bike carries. The course's zones switch between them as the
// bike meets them; a respawn brings the normal follow view back. The zones' behaviour on the
// bike derives from this, so the level's rules reach the views without knowing the zones.

#include "platform/core/engine.h"

class BikeCameraRig : public sb::Behaviour {
public:
    sb::ObjectRef camround;      // orbiting rig
    sb::ObjectRef camOrig;       // the normal rider camera, with the follow behaviour
    sb::ObjectRef camTop;        // top view
    sb::ObjectRef camroundside;  // side orbit; only ever switched off
};
