#pragma once
// The tables the game shares with the content generator (content/tables.json), read once when
// the game starts: for each bike, the dancer of the finish line who comes out for it.

#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct SharedTables {
    std::vector<std::string> dancerOfBike;  // by bike index: an object name of the finish-line templates

    // The bike's dancer, or nullptr for a bike the table does not list.
    const char* dancerFor(int bike) const;
};

// Reads the file's tables. A file that is missing or does not hold them gives empty tables
// and sets `problem` to what was wrong (naming the file); otherwise `problem` is cleared.
SharedTables readSharedTables(const std::filesystem::path& file, std::string& problem);

}  // namespace game
