#pragma once
// --board-sync: the board client without a game. Sends the runs waiting in the data folder's
// board/pending/, waits for the board's verdicts and standings, prints a line per level and
// flow the player has runs on ("level 2 controller: world best 0:50.23, you #1 (clean #1)"),
// and exits: 0 when nothing waits any more, 1 when something still does (the board did not
// answer in time), 2 when no board is set.

#include "startup/options.h"

namespace app {

int runBoardSync(const Options& options);

}  // namespace app
