#pragma once
// Writes RGBA pixels (rows from the top) as a PNG file.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Returns an error text, empty on success.
std::string writePng(const std::filesystem::path& file, const std::vector<unsigned char>& rgba, int width, int height);

}  // namespace app
