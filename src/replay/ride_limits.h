#pragma once
// What a ride's replay may claim of the game it was ridden in, beyond what the engine's reader
// already bounds: where it joined a running game, a time scale the game sets (0 paused,
// LevelControlling's frozen world, CamChange's slow motion, 1), and frames no longer than the
// level's clock allows a ride, with a margin for the intro, the panels and pauses.

#include <string>

#include "replay/ride_replay.h"

namespace app {

// Real time a ride's frames may add up to beyond its level's clock (slowed by the slowest
// scale it rides at): the intro, the objective and result panels, and the player's pauses.
inline constexpr double kRideMarginSeconds = 600;

// The game seconds a level's clock allows in a flow, or the referee's ride limit where the
// scene keeps its own clock.
double levelClockSeconds(const RideSetup& setup);
// The real time a ride of that setup may last.
double longestRideSeconds(const RideSetup& setup);
bool isGameTimeScale(double scale);

// Why the replay claims what the game cannot reach, or empty.
std::string rideLimitsProblem(const Replay& replay);

}  // namespace app
