#pragma once
// A level of the game. The code counts levels from 0 (0 to 19), as the saved game keeps the
// selected one; the player sees them counted from 1, and so do the places that show or take a
// level's number: the command line's --level, the board's runs and boards, the best-run
// files' names, the log. Only number() and ofNumber() cross between the two.

#include <compare>

namespace game {

struct LevelIndex {
    int index = 0;
    constexpr int number() const { return index + 1; }
    static constexpr LevelIndex ofNumber(int number) { return {number - 1}; }
    friend constexpr auto operator<=>(LevelIndex, LevelIndex) = default;
};

}  // namespace game
