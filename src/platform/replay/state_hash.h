#pragma once
// A fingerprint of a running world's state, for telling whether a replay follows the ride it
// was recorded from: the clocks (game and real time, frame count, time scale), and the place,
// turn and motion of every live object of the running scene that moves: each one with a
// physics body (the bike's chassis and wheels, kinematic movers) or a behaviour (the course's
// movers, turners and clocks). Objects with neither (a ghost's figure) do not count, nor those
// kept across loads (the ad and banner keepers a game picks up before its first ride). Equal states give equal
// hashes within one build; the hash is of the exact bits, so any drift shows.

#include <cstdint>

#include "platform/core/world.h"

namespace sb::replay {

std::uint64_t stateHash(const World& world);

}  // namespace sb::replay
