// A remote configuration document as a server or a file hands it over, then read with the
// remote configuration's boolean rules, as the game's switches read it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/appservices/remote_config.h"
#include "platform/appservices/remote_document_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    sb::DocumentFetch fetch = sb::parseRemoteDocument(text, "fuzz");
    for (const auto& [key, value] : fetch.document) (void)sb::readBoolean(value);
    // The same bytes as a server's Retry-After header.
    (void)sb::retryAfterSeconds(text);
    return 0;
}
