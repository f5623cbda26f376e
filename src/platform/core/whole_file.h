#pragma once
// Files the game writes, written whole or not at all: a kill or a power cut at any moment leaves
// the old file or the new one, never a part of either.

#include <filesystem>
#include <string>
#include <string_view>

namespace sb {

// Writes `bytes` into a temporary beside `file` (its name + ".part-" + this process's id),
// syncs it, renames it over `file` and syncs the folder, so the rename itself is kept. Returns
// why it could not (the system's reason), the temporary then removed and `file` untouched; or
// nothing when `file` holds the bytes.
std::string writeWholeFile(const std::filesystem::path& file, std::string_view bytes);

// The temporary writeWholeFile (and any writer of the same form) uses for `file` in this process.
std::filesystem::path temporaryFor(const std::filesystem::path& file);

// Removes the temporaries a killed writer left anywhere under `folder`: "NAME.part-PID" files
// whose process is gone (a live one is another game still writing). Returns how many went.
int removeStaleTemporaries(const std::filesystem::path& folder);

}  // namespace sb
