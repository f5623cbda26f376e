/*
 * Wraps the system calls that put a small file on disk, read it back and draw random text; the
 * three functions share no state. A write goes to a temporary file, is flushed and then renamed,
 * and a failed open, write, flush or rename comes back as a message.
 */
#include "services/board/private_files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>

namespace game {

std::string writePrivateFile(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temporary = file;
    // The suffix is added to the full name, so identity.json is built as identity.json.new in the
    // same folder, which lets one rename replace the old file.
    temporary += ".new";
    // Made owner-only from the start: the bytes are never readable by others, not even briefly.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return fmt::format("cannot write {}: {}", temporary.string(), std::strerror(errno));
    ::fchmod(fd, 0600);  // a file left by an older game may have had other permissions
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A call may take fewer bytes than asked, so the next one starts at `done`; a real error
        // leaves `done` short, which fails the check below.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so the real name is not switched to bytes still waiting in
    // memory.
    bool synced = done == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) {
        std::filesystem::remove(temporary, ec);
        return fmt::format("cannot write {}", file.string());
    }
    std::filesystem::rename(temporary, file, ec);
    return ec ? fmt::format("cannot write {}: {}", file.string(), ec.message()) : std::string();
}

std::optional<std::string> readPrivateFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string secureRandomText(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    std::size_t got = 0;
    while (got < raw.size()) {
        ssize_t n = ::getrandom(raw.data() + got, raw.size() - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        got += static_cast<std::size_t>(n);
    }
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    // 64 divides 256 evenly, so each digit is equally likely; 32 bytes give 32 characters.
    for (unsigned char b : raw) text += kDigits[b & 63];  // 6 of each byte's 8 bits
    return text;
}

}  // namespace game
