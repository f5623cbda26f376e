#pragma once
// Authoring aids drawn over the world, and the recorder tests read them from.

#include "platform/debugdraw/debug_draw.h"
#include "platform/debugdraw/debug_draw_recorder.h"
