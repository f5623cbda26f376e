#pragma once
// The rider-trigger flow boosts while its in-race controller's `pressed` is held; nothing in
// the game raises it, so the riding input's boost (Space, a controller's A, the on-screen
// boost, the bot) holds it, frame by frame.

#include "platform/core/world.h"

namespace app {

void holdBoostButtons(sb::World& world, bool held);

}  // namespace app
