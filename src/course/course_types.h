#pragma once
// Registers the component types of this layer, so scene files can name them. Called once at
// start-up, before any scene is read; registering twice is harmless.

#include "platform/core/type_info.h"

namespace course {

void registerTypes(sb::TypeRegistry& registry);

}  // namespace course
