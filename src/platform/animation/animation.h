#pragma once
// Timelines on objects: keyed placements and timed calls of named operations.

#include "platform/animation/keyframe_animation.h"
