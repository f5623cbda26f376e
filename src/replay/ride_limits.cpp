#include "replay/ride_limits.h"

#include <algorithm>

#include <fmt/format.h>

#include "course/CamChange.h"
#include "course/Gameplaytime.h"
#include "course/TimeUPHandler.h"
#include "level/LevelControlling.h"
#include "replay/ride_observer.h"

namespace app {

namespace {

// Every time scale the game sets (grep setTimeScale): paused, the rider flow's world held
// under a panel, slow motion, and riding.
constexpr double kGameTimeScales[] = {0, double(LevelControlling::kFrozenTimeScale), CamChange::kSlowMotionScale, 1};

// What a clock showing M:S allows: after the first, partial minute each minute lasts 58 s.
double clockAllows(int minutes, float seconds) { return std::max(0.0, double(seconds) - 1) + 58.0 * minutes; }

}  // namespace

double levelClockSeconds(const RideSetup& setup) {
    int level = setup.level.index;
    double clock = RideObserver::kRideLimitSeconds;
    if (setup.flow == 0 && level >= 0 && level < Gameplaytime::kLevelCount)
        clock = clockAllows(Gameplaytime::kMin[level], Gameplaytime::kSec[level]);
    if (setup.flow == 1 && level >= 0 && level < TimeUPHandler::kLimitCount)
        clock = clockAllows(TimeUPHandler::kMins[level], TimeUPHandler::kSecs[level]);
    return std::min(clock, RideObserver::kRideLimitSeconds);
}

double longestRideSeconds(const RideSetup& setup) { return levelClockSeconds(setup) / CamChange::kSlowMotionScale + kRideMarginSeconds; }

bool isGameTimeScale(double scale) { return std::ranges::find(kGameTimeScales, scale) != std::end(kGameTimeScales); }

std::string rideLimitsProblem(const Replay& replay) {
    if (const auto& joined = replay.start.joined; joined && !isGameTimeScale(joined->clocks.timeScale))
        return fmt::format("a time scale of {} where the recording joined the game (the game sets 0, {}, {} and 1)",
                           joined->clocks.timeScale, LevelControlling::kFrozenTimeScale, CamChange::kSlowMotionScale);
    if (std::string beyond = sb::replay::framesBeyond(replay.frames, longestRideSeconds(replay.setup)); !beyond.empty())
        return fmt::format("{} on level {}", beyond, replay.setup.level.number());
    return {};
}

}  // namespace app
