#pragma once
// The best run of each level, bike and flow, kept as a replay in the data folder's
// replays/best/ (its ghost rides along later rides). "Best" is the fastest finish, set against
// the kept replay's own finish time; a kept replay this build cannot play (another version or
// kind of build, a damaged file) gives way to any finish.

#include <filesystem>
#include <optional>
#include <string>

#include "replay/ride_replay.h"

namespace app {

// data/replays/best/level-03-bike-1.sbreplay ("-rider" before the extension in the rider flow)
std::filesystem::path bestRunFile(const std::filesystem::path& dataFolder, const RideSetup& setup);

// The kept best run for that ride, when there is one this build can play.
std::optional<Replay> keptBestRun(const std::filesystem::path& dataFolder, const RideSetup& setup);

// Keeps the replay as the best run when it finished faster than the kept one. The line says
// what happened ("a new best run of level 3 on bike 1: 30.72 s, 1.20 s faster"), or is empty
// when the ride was no better; `kept` tells whether the file was written.
struct BestRunOffer {
    bool kept = false;
    std::string line;
};
BestRunOffer offerBestRun(const std::filesystem::path& dataFolder, const Replay& replay);

}  // namespace app
