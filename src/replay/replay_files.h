#pragma once
// Replay files on disk: read whole (refusing what no ride could fill), written whole through a
// file beside the target that is then renamed over it, so a reader never sees half a file and
// a failed write leaves what was there.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct FileBytes {
    std::vector<std::uint8_t> bytes;
    std::string problem;  // empty when read
};
FileBytes readReplayFile(const std::filesystem::path& file);

// Empty when written; else what went wrong.
std::string writeReplayFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

}  // namespace app
