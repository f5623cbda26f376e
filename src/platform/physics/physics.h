#pragma once
// The physics as game code sees it: bodies, colliders and trigger volumes, entries, the
// motorbike controller, the following camera and the path follower.

#include "platform/input/riding_input.h"
#include "platform/physics/collision_shapes.h"
#include "platform/physics/entries.h"
#include "platform/physics/follow_camera.h"
#include "platform/physics/layer_switch_volume.h"
#include "platform/physics/motorbike_controller.h"
#include "platform/physics/path_follower.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_simulation.h"
