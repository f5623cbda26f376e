/*
 * Replaces a file's contents in one step by filling a temporary beside it and renaming that over
 * the target. The temporary's name carries the writer's process id, which is the link between the
 * two halves: writeWholeFile creates such names, and removeStaleTemporaries reads the id back to
 * tell an abandoned file from one still being written.
 */
#include "platform/core/whole_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fmt/format.h>

#include "platform/core/log.h"

namespace sb {

namespace {

constexpr std::string_view kTemporaryMark = ".part-";

// Reads errno, so it must be called before anything else can overwrite it.
std::string systemReason() { return std::strerror(errno); }

// Writes every byte, riding over interrupted calls.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // write() may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The writer's process id when `name` is one of the temporaries, else 0.
pid_t writerOf(const std::string& name) {
    std::size_t at = name.rfind(kTemporaryMark);
    // A name that is nothing but the mark and an id has no target file, so it does not count.
    if (at == std::string::npos || at == 0) return 0;
    const char* first = name.data() + at + kTemporaryMark.size();
    const char* last = name.data() + name.size();
    long pid = 0;
    auto [end, ec] = std::from_chars(first, last, pid);
    // The id must fill the whole tail: "save.json.part-4321" gives 4321, "save.json.part-4321x"
    // gives 0. Zero and negative ids are refused because kill() would take them for process
    // groups.
    if (ec != std::errc() || end != last || first == last || pid <= 0) return 0;
    return static_cast<pid_t>(pid);
}

}  // namespace

std::filesystem::path temporaryFor(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    // `+=` appends to the file name without a separator, so the temporary stays in the target's
    // folder and the rename never crosses file systems.
    temporary += fmt::format("{}{}", kTemporaryMark, ::getpid());
    return temporary;
}

std::string writeWholeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // A failure here is not reported by itself; the open below then fails and supplies the reason.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path temporary = temporaryFor(file);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return systemReason();
    std::string problem;
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete contents.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) problem = systemReason();
    // Closes even after a failed write, but keeps the first reason.
    if (::close(fd) != 0 && problem.empty()) problem = systemReason();
    if (problem.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) problem = systemReason();
    if (!problem.empty()) {
        std::filesystem::remove(temporary, ec);
        return problem;
    }
    // The rename lives in the folder: sync it too, or a power cut may forget it.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

int removeStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    // Links are not followed: only the data folder's own files are ever removed.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        pid_t writer = writerOf(it->path().filename().string());
        // Signal 0 delivers nothing and only asks whether the process exists. Any failure but
        // ESRCH, such as lacking permission, means it may still be running, so the file stays. The
        // order matters: errno is meaningful only once kill() has failed.
        if (writer == 0 || writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
        std::error_code gone;
        if (std::filesystem::remove(it->path(), gone)) {
            ++removed;
            Log::info(fmt::format("Removed {}, a temporary file a stopped run left unfinished", it->path().string()));
        }
    }
    return removed;
}

}  // namespace sb
