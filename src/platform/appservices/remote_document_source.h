#pragma once
// Reads a remote configuration document from where the settings say: a file, or an http:// or
// https:// address. The document is a JSON object of key to text.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/appservices/config_documents.h"

namespace sb {

struct DocumentFetch {
    bool ok = false;
    ConfigDocument document;
    std::string error;                       // what went wrong, for the log
    std::optional<double> retryAfterSeconds; // the server asked us to wait (throttled)
};

inline constexpr std::size_t kMaxRemoteDocumentBytes = 1 << 20;

// Relative file paths are taken from `baseFolder`. Blocks for at most about `timeoutSeconds`.
DocumentFetch fetchRemoteDocument(const std::string& source, const std::filesystem::path& baseFolder,
                                  double timeoutSeconds);
// Parses a document's text; scalars other than text (true, 1) are kept as their JSON text.
DocumentFetch parseRemoteDocument(const std::string& text, const std::string& sourceName);

}  // namespace sb
