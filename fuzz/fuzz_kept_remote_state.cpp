// The remote configuration the game keeps in the data folder between runs, as anyone may have
// edited or damaged it: read back, and what was read written out and read again alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/appservices/kept_remote_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto kept = sb::readKeptRemoteState(text, error);
    if (!kept) return 0;
    std::string again = sb::keptRemoteStateText(*kept);
    auto reread = sb::readKeptRemoteState(again, error);
    if (!reread || sb::keptRemoteStateText(*reread) != again) std::abort();  // what the game writes, it reads
    return 0;
}
