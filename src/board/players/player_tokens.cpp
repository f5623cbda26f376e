/*
 * Makes player tokens and SHA-256 hashes, and checks the form of keys and bearer headers. Tokens
 * and digests are both written out by hex, and both checks share the alphabet in tokenChar. A
 * failure in OpenSSL throws, while malformed input comes back as a value: a message for a key, an
 * empty string for a header.
 */
#include "board/players/player_tokens.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace board {

namespace {

std::string hex(const unsigned char* p, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        // High half first: the byte 0x3f becomes "3f", so n bytes give 2n digits.
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

bool tokenChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; }

}  // namespace

std::string newToken() {
    unsigned char raw[32];
    // Without this test a failed call would turn uninitialised bytes into a token.
    if (RAND_bytes(raw, sizeof raw) != 1) throw std::runtime_error("the system's random source gave no bytes");
    return hex(raw, sizeof raw);
}

std::string sha256Hex(std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_sha256(), nullptr) != 1) throw std::runtime_error("SHA-256 failed");
    return hex(digest, n);
}

std::string sha256Hex(const std::string& text) {
    return sha256Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string keyProblem(const std::string& key) {
    if (key.size() < 16 || key.size() > 128) return "a player key is 16 to 128 characters long";
    for (char c : key)
        if (!tokenChar(c)) return "a player key holds only letters, digits, '-' and '_'";
    return {};
}

std::string bearerToken(const std::string& header) {
    const std::string prefix = "Bearer ";
    // The match is exact, so "bearer abc" gives nothing; a second space fails too, as tokenChar
    // refuses it.
    if (header.rfind(prefix, 0) != 0) return {};
    std::string token = header.substr(prefix.size());
    if (token.empty() || token.size() > 128) return {};
    for (char c : token)
        if (!tokenChar(c)) return {};
    return token;
}

}  // namespace board
