#pragma once
// The world best's ghost as a player chooses it (the settings panel's ghost choice, with a
// board set; docs/board.md). When a gameplay scene comes in, the board client's worker is asked
// for the level and flow's world best run; its replay, once fetched, is verified in a process
// of its own (as the window verifies a best run, while the game goes on) and must reproduce a
// finished ride of that level and flow. Only then is it kept in the data folder's
// board/ghosts/ and does the ghost rider take it, if its ride has not started yet: what comes
// later rides along next time. Nothing here waits on the network or on the check.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "replay/child_verify.h"
#include "replay/ghost_rider.h"
#include "replay/ride_replay.h"

namespace app {

// data/board/ghosts/level-02-controller-run-17.sbreplay: the board's run 17.
std::filesystem::path worldGhostFile(const std::filesystem::path& dataFolder, game::LevelIndex level, int flow, std::int64_t run);

struct KeptWorldGhost {
    std::int64_t run = 0;
    Replay replay;
};
// The kept world ghost of the level and flow, when there is one this build can play.
std::optional<KeptWorldGhost> keptWorldGhost(const std::filesystem::path& dataFolder, game::LevelIndex level, int flow);
// Keeps a verified replay as the level and flow's world ghost, in place of any older one;
// empty when written, else what went wrong.
std::string keepWorldGhost(const std::filesystem::path& dataFolder, game::LevelIndex level, int flow, std::int64_t run,
                           const std::vector<std::uint8_t>& bytes);

// Whether a ride of this world takes the world best's ghost: chosen in the settings, with a
// board set.
bool worldGhostChosen(sb::World& world);

class WorldGhostFetcher : public sb::FrameSystem {
public:
    // `program` verifies (the game's executable); `rider` takes a ghost kept in time.
    WorldGhostFetcher(sb::World& world, int flow, std::filesystem::path dataFolder, std::filesystem::path contentDir,
                      std::filesystem::path program, GhostRider& rider);
    void endOfFrame() override;

    // The fetched replay being verified, if any (tests).
    bool checking() const { return checking_ != nullptr; }

private:
    void check(std::int64_t run, std::vector<std::uint8_t> bytes);
    void checked(const ChildVerify::Answer& answer);

    sb::World& world_;
    int flow_;
    std::filesystem::path dataFolder_, contentDir_, program_;
    GhostRider& rider_;
    const sb::Scene* scene_ = nullptr;
    std::optional<game::LevelIndex> level_;  // the gameplay scene's level, none elsewhere
    std::unique_ptr<ChildVerify> checking_;
    std::int64_t checkingRun_ = 0;
    std::vector<std::uint8_t> checkingBytes_;
};

}  // namespace app
