#pragma once
// The board client's files in the data folder: written whole (a temporary file renamed over
// the old one, so a killed game leaves either) and readable by their owner only, as they hold
// the player's key and token.

#include <filesystem>
#include <optional>
#include <string>

namespace game {

// Empty when written; else what went wrong.
std::string writePrivateFile(const std::filesystem::path& file, const std::string& bytes);
// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> readPrivateFile(const std::filesystem::path& file);

// `bytes` random bytes from the system's secure source as URL-safe text (A-Z a-z 0-9 - _), or
// empty when the source cannot be read.
std::string secureRandomText(std::size_t bytes);

}  // namespace game
