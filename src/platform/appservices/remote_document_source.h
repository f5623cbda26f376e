#pragma once
// Reads a remote configuration document from where the settings say: a file, or an http:// or
// https:// address. The document is a JSON object of key to text.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/appservices/config_documents.h"

namespace sb {

struct DocumentFetch {
    bool ok = false;
    ConfigDocument document;
    std::string error;                        // what went wrong, for the log
    std::optional<double> retryAfterSeconds;  // the server asked us to wait (throttled)
};

inline constexpr std::size_t kMaxRemoteDocumentBytes = 1 << 20;
// How long a throttling answer without a Retry-After we understand holds fetching back.
inline constexpr double kDefaultRetrySeconds = 60;
// The longest an http(s) fetch may take, whatever time-out it is given.
inline constexpr double kMostFetchSeconds = 300;

// Relative file paths are taken from `baseFolder`. An http(s) fetch ends within
// `timeoutSeconds` in all (connecting, waiting and reading together).
DocumentFetch fetchRemoteDocument(const std::string& source, const std::filesystem::path& baseFolder, double timeoutSeconds);
// A Retry-After header's seconds, at most kMostThrottleSeconds; nothing when it is not a whole
// number of seconds (an HTTP date, "inf", "1e300" and the like).
std::optional<double> retryAfterSeconds(std::string_view header);
// Parses a document's text; scalars other than text (true, 1) are kept as their JSON text.
DocumentFetch parseRemoteDocument(const std::string& text, const std::string& sourceName);

}  // namespace sb
