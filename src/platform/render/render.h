#pragma once
// What the window draws: shapes, course profiles, bikes with riders, trails, particles and
// the camera it draws them through.

#include "platform/render/bike_figure.h"
#include "platform/render/bounds.h"
#include "platform/render/drawable.h"
#include "platform/render/mesh_drawable.h"
#include "platform/render/particle_drawable.h"
#include "platform/render/profile_drawable.h"
#include "platform/render/trail_drawable.h"
#include "platform/render/view_camera.h"
