/*
 * Builds a name index of a content folder by walking its pictures and sounds subfolders and
 * keeping files whose extension is known. Sounds also get a length, read from the header when the
 * file is a WAV. Lookups then work on the index alone, without touching the disk. Unreadable
 * folders or headers give fewer entries or a length of 0 instead of an exception from the walk or
 * the parser.
 */
#include "platform/core/asset_catalogue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>

namespace sb {

namespace {

constexpr std::array kPictureExtensions = {".png", ".jpg", ".jpeg", ".bmp", ".tga"};
constexpr std::array kSoundExtensions = {".wav", ".ogg", ".mp3", ".flac"};

template <std::size_t N>
bool hasExtension(const std::filesystem::path& p, const std::array<const char*, N>& extensions) {
    std::string ext = p.extension().string();
    // Lower-casing lets "COIN.PNG" match ".png". The parameter is unsigned char because tolower is
    // undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
}

// "ui/coin" for <root>/ui/coin.png, with '/' whatever the platform's separator.
std::string assetName(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::filesystem::path rel = std::filesystem::relative(file, root);
    rel.replace_extension();
    return rel.generic_string();
}

template <class F>
void forEachFile(const std::filesystem::path& dir, F&& f) {
    // The error_code overloads report instead of throwing: a missing folder yields no files, and
    // an error during the walk ends it with the files found so far kept.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::end(it); it.increment(ec)) {
        if (it->is_regular_file(ec)) f(it->path());
    }
}

std::uint32_t littleEndian(const unsigned char* b, int n) {
    std::uint32_t v = 0;
    // Starts from the last byte, the most significant: 0x10 0x27 gives 0x27, then 0x2710, which is
    // 10000.
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[i];
    return v;
}

}  // namespace

std::optional<AssetCatalogue> AssetCatalogue::ofContent(const std::filesystem::path& contentDir) {
    std::error_code ec;
    std::filesystem::path pictures = contentDir / "pictures", sounds = contentDir / "sounds";
    // Either folder alone is enough for a catalogue; the missing one just adds nothing.
    if (!std::filesystem::is_directory(pictures, ec) && !std::filesystem::is_directory(sounds, ec)) return std::nullopt;
    AssetCatalogue catalogue;
    forEachFile(pictures, [&](const std::filesystem::path& f) {
        if (hasExtension(f, kPictureExtensions)) catalogue.addSprite(assetName(pictures, f));
    });
    forEachFile(sounds, [&](const std::filesystem::path& f) {
        if (hasExtension(f, kSoundExtensions)) catalogue.addClip(assetName(sounds, f), wavLengthSeconds(f));
    });
    return catalogue;
}

bool AssetCatalogue::has(AssetKind kind, std::string_view name) const {
    if (name.empty()) return true;  // "no asset"
    return kind == AssetKind::Sprite ? sprites_.contains(name) : clips_.contains(name);
}

float AssetCatalogue::clipLength(std::string_view name) const {
    // An unknown clip gives 0, the same answer as a known clip whose length could not be read.
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second;
}

float wavLengthSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::string_view(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
        return 0;
    std::uint32_t byteRate = 0;
    // Walk the chunks: "fmt " gives the byte rate, "data" the length.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) return 0;
        std::string_view id(reinterpret_cast<char*>(head), 4);
        std::uint32_t size = littleEndian(head + 4, 4);
        if (id == "fmt ") {
            unsigned char fmtChunk[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmtChunk), 16)) return 0;
            // In the "fmt " chunk the byte rate follows the format tag, channel count and sample
            // rate: 2 + 2 + 4 = 8 bytes in.
            byteRate = littleEndian(fmtChunk + 8, 4);
            // 16 bytes are already read, so only the rest is skipped, plus the pad byte that
            // follows an odd-sized chunk. A size of 18 skips 2.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            // 176400 bytes at 88200 bytes a second last 2 seconds. If "data" comes before "fmt ",
            // the rate is still 0 and so is the result.
            return byteRate ? static_cast<float>(static_cast<double>(size) / byteRate) : 0.0f;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

}  // namespace sb
