#pragma once
// What the window draws: shapes, course profiles, bikes with riders, trails, particles and
// the camera it draws them through.

#include "platform/drawables/bike_figure.h"
#include "platform/drawables/bounds.h"
#include "platform/drawables/drawable.h"
#include "platform/drawables/mesh_drawable.h"
#include "platform/drawables/particle_drawable.h"
#include "platform/drawables/profile_drawable.h"
#include "platform/drawables/trail_drawable.h"
#include "platform/drawables/view_camera.h"
