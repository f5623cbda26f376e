#pragma once
// Lines written over the game's picture for diagnosis. Keeps the latest lines; the window draws
// them in a corner, tests read them.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

class World;

struct DebugTextLine {
    std::string text;
    double writtenAt = 0;  // real time of the world
};

class DebugText {
public:
    static constexpr std::size_t kKeptLines = 12;

    void write(std::string text, double now);
    std::vector<DebugTextLine> lines() const { return {lines_.begin(), lines_.end()}; }
    std::vector<std::string> texts() const;
    void clear() { lines_.clear(); }

private:
    std::deque<DebugTextLine> lines_;
};

// Writes through the world's debug text; a run without one skips it.
void writeDebugText(World& world, std::string_view text);

}  // namespace sb
