#pragma once
// Everything game code needs of the engine core, in one include.

#include "platform/core/component.h"
#include "platform/core/describe.h"
#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/sole_instance.h"
#include "platform/core/world.h"
