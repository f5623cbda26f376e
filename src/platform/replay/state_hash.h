#pragma once
// A fingerprint of a running world's state, for telling whether a replay follows the ride it
// was recorded from: the clocks (game and real time, frame count, time scale), and the place,
// turn and motion of every live object of the running scene that moves: each one with a
// physics body (the bike's chassis and wheels, kinematic movers) or a behaviour (the course's
// movers, turners and clocks). Objects with neither (a ghost's figure) do not count, nor those
// kept across loads (the ad and banner keepers a game picks up before its first ride). Equal states give equal
// hashes within one build; the hash is of the exact bits, so any drift shows.

#include <cstdint>
#include <vector>

#include "platform/core/world.h"

namespace sb::replay {

// Takes the hash once a second of a ride in a scene of many thousand objects, most of which
// never move: it keeps the running scene's objects that could (those with a body or a
// behaviour, live or not), in the scene's order, and gathers them again only when the scene
// changes or an object or component joins it. The hash is the one a walk of every object gives.
class StateHasher {
public:
    std::uint64_t hash(const World& world);

private:
    const Scene* scene_ = nullptr;
    std::uint64_t additionMark_ = 0;
    std::vector<Ref<SceneObject>> movers_;
};

}  // namespace sb::replay
