#pragma once
// What the desktop review stand-in remembers of the player between runs, as a store remembers
// it for an account: when its dialog was last shown and whether the player has rated. Kept in
// review_memory.json in the data folder; read back with every value checked, since anyone may
// edit or damage the file.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace sb {

struct ReviewMemory {
    std::optional<std::chrono::system_clock::time_point> lastShown;
    bool rated = false;
    friend bool operator==(const ReviewMemory&, const ReviewMemory&) = default;
};

std::string reviewMemoryText(const ReviewMemory& memory);
// The memory a file's text holds, or nothing with `error` saying what is wrong.
std::optional<ReviewMemory> readReviewMemory(const std::string& text, std::string& error);

// The memory kept in the file, or none: an absent file is a player never asked; a damaged one
// is moved aside (named in an error line) and the player counts as never asked.
ReviewMemory loadReviewMemory(const std::filesystem::path& file);
// Written beside and renamed over, so a crash leaves the old file or the new one; a failure is
// an error line and the run goes on remembering.
void keepReviewMemory(const std::filesystem::path& file, const ReviewMemory& memory);

}  // namespace sb
