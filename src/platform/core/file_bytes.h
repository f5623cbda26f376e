#pragma once
// A whole file read into memory in one go: sized from the file first, so a large scene file is
// read once into its final buffer rather than grown and copied through a string stream.

#include <filesystem>
#include <string>

namespace sb {

// False with `error` saying why (the system's reason) when the file cannot be opened or read;
// `out` is then left as it was.
bool readFileBytes(const std::filesystem::path& file, std::string& out, std::string& error);

}  // namespace sb
