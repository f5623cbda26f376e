/*
 * Reads a whole file into a local buffer sized from the file system, continues in chunks until the
 * end, and passes the bytes to the caller only on success.
 */
#include "platform/core/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace sb {

bool readFileBytes(const std::filesystem::path& file, std::string& out, std::string& error) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::string bytes;
    if (!ec) bytes.resize(static_cast<std::size_t>(size));
    std::size_t got = std::fread(bytes.data(), 1, bytes.size(), in.get());
    // Drops the unread tail if the file turned out shorter than its reported size.
    bytes.resize(got);
    // A file that grew (or whose size could not be told) is read on to its end.
    char chunk[65536];
    // Filling the buffer exactly does not set the end flag, so even an unchanged file takes one
    // more read here, which returns 0 bytes.
    while (!std::ferror(in.get()) && !std::feof(in.get())) {
        std::size_t n = std::fread(chunk, 1, sizeof chunk, in.get());
        bytes.append(chunk, n);
    }
    if (std::ferror(in.get())) {
        error = "read failed";
        return false;
    }
    out = std::move(bytes);
    return true;
}

}  // namespace sb
