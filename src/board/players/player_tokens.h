#pragma once
// Anonymous players: the game makes a random key of its own; the board answers with a token
// that every submission carries. The board keeps only SHA-256 hashes of both, so a copy of
// its database lets no one submit as a player.

#include <cstdint>
#include <span>
#include <string>

namespace board {

// A new token: 32 bytes from the system's secure random source, as 64 hex digits.
std::string newToken();

// SHA-256, as 64 lower-case hex digits.
std::string sha256Hex(std::span<const std::uint8_t> bytes);
std::string sha256Hex(const std::string& text);

// Why a player's key is not one the board takes (16 to 128 of A-Z a-z 0-9 - _), or empty.
std::string keyProblem(const std::string& key);

// The token an "Authorization: Bearer TOKEN" header carries, or empty.
std::string bearerToken(const std::string& header);

}  // namespace board
