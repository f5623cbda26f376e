#pragma once
// The replay body's building blocks: little-endian integers, unsigned and zig-zag varints,
// length-prefixed texts and blocks. A reader never reads past its bytes: running out, or a varint or
// text too long for what it holds, throws CutShort naming the part being read.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace sb::replay {

struct CutShort : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) bytes_.push_back(std::uint8_t(v >> (8 * i)));
    }
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            bytes_.push_back(std::uint8_t(v | 0x80));
            v >>= 7;
        }
        bytes_.push_back(std::uint8_t(v));
    }
    void signedVarint(std::int64_t v) { varint((std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63)); }
    void text(const std::string& s) {
        varint(s.size());
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }
    // A length and the bytes: a part another reader makes sense of.
    void block(std::span<const std::uint8_t> bytes) {
        varint(bytes.size());
        append(bytes);
    }
    void append(std::span<const std::uint8_t> more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, std::string part) : bytes_(bytes), part_(std::move(part)) {}
    // Names what is read from now on, for the messages.
    void part(std::string name) { part_ = std::move(name); }
    std::uint8_t u8() {
        need(1);
        return bytes_[at_++];
    }
    std::uint64_t fixed(int bytes) {
        need(std::size_t(bytes));
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t(bytes_[at_++]) << (8 * i);
        return v;
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = u8();
            v |= std::uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        throw Malformed("a number in " + part_ + " runs on past 64 bits");
    }
    std::int64_t signedVarint() {
        std::uint64_t z = varint();
        return std::int64_t(z >> 1) ^ -std::int64_t(z & 1);
    }
    // A varint that must not exceed `most` (counts and lengths).
    std::uint64_t count(std::uint64_t most) {
        std::uint64_t v = varint();
        if (v > most) throw Malformed("a count of " + std::to_string(v) + " in " + part_ + " (at most " + std::to_string(most) + ")");
        return v;
    }
    std::string text(std::size_t most = 256) {
        std::size_t n = count(most);
        need(n);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), n);
        at_ += n;
        return s;
    }
    std::vector<std::uint8_t> block() {
        std::size_t n = count(left());
        std::vector<std::uint8_t> b(bytes_.begin() + std::ptrdiff_t(at_), bytes_.begin() + std::ptrdiff_t(at_ + n));
        at_ += n;
        return b;
    }
    std::size_t left() const { return bytes_.size() - at_; }
    const std::string& partName() const { return part_; }

private:
    void need(std::size_t n) const {
        if (left() < n) throw CutShort("it ends in the middle of " + part_);
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::string part_;
};

// CRC-32 (the zlib and PNG polynomial) of the bytes.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace sb::replay
