/*
 * Reads and writes whole replay files, reporting trouble as text that names the file instead of
 * throwing it.
 */
#include "replay/replay_files.h"

#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/whole_file.h"
#include "platform/replay/replay_format.h"

namespace app {

FileBytes readReplayFile(const std::filesystem::path& file) {
    FileBytes out;
    std::error_code ec;
    // A folder, or a path that cannot be examined, ends here too.
    if (!std::filesystem::is_regular_file(file, ec)) {
        out.problem = fmt::format("{}: no such file", file.string());
        return out;
    }
    // The size is tested before the buffer is made, so an oversized file costs no memory.
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > sb::replay::kMostFileBytes) {
        out.problem = ec ? fmt::format("{}: {}", file.string(), ec.message())
                         : fmt::format("{}: not a replay: {} bytes is more than any ride takes", file.string(), size);
        return out;
    }
    std::ifstream in(file, std::ios::binary);
    out.bytes.resize(size);
    // A file that shrank since it was measured fails here, and the half-filled buffer is cleared
    // so no caller takes it for a replay.
    if (!in.read(reinterpret_cast<char*>(out.bytes.data()), std::streamsize(size))) {
        out.problem = fmt::format("{}: could not be read", file.string());
        out.bytes.clear();
    }
    return out;
}

std::string writeReplayFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // An error here is not looked at: without the folder, the write below fails and says why.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::string why = sb::writeWholeFile(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return why.empty() ? std::string{} : fmt::format("{} could not be written: {}", file.string(), why);
}

}  // namespace app
