#pragma once
// What the board says of a level (game::BoardClient, docs/board.md) in a small row of text:
// the world best's time and the player's rank ("WORLD 0:50.23  YOU #3"). On the win panel it
// names the level just ridden; on the level list, one short row a tile ("WR 0:50.23  #3"). Empty while the board has
// said nothing of the level, and always without a board: the row then takes no room a player
// would notice. It asks the client to read the level's standing when it shows and takes the
// answer when the client's worker has it, never waiting for it.

#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

class BoardStandingText : public sb::Behaviour {
    SB_COMPONENT(BoardStandingText)
public:
    std::vector<sb::Ref<sb::Text>> texts;  // by level index; with rideLevel, the one row
    bool rideLevel = false;                // the one row shows the level being ridden
    int flow = 0;                          // 0: the level controller's flow, 1: the rider's

    void onEnable() override;
    void onStep() override;

    static void describe(sb::Describe<BoardStandingText>& d);

private:
    int levelOf(std::size_t row) const;  // the board's level number (1-based) of a row
    std::uint64_t shownChange_ = 0;      // the client's change count the rows show
    int shownLevel_ = 0;                 // and, with rideLevel, the level they show
};
