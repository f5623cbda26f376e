#pragma once
// What the desktop remote configuration keeps in the data folder between runs
// (remote_config.json): the active and the last fetched document, the last fetch's
// information, and the source they came from. Written by the game; read back with every
// value checked, since anyone may edit or damage the file.

#include <optional>
#include <string>

#include "platform/appservices/config_documents.h"
#include "platform/appservices/remote_config.h"

namespace sb {

// The longest a server may hold fetching back ("Retry-After", the settings' interval): a
// longer wait, or one kept from before the clock went back, is cut to this.
inline constexpr double kMostThrottleSeconds = 24 * 60 * 60;

struct KeptRemoteState {
    ConfigDocument active;
    std::optional<ConfigDocument> fetched;
    FetchInfo info;
    std::string source;  // the settings' source the documents and the throttle came from
};

std::string keptRemoteStateText(const KeptRemoteState& state);
// The state a file's text holds, or nothing with `error` saying why it is not one the game wrote.
std::optional<KeptRemoteState> readKeptRemoteState(const std::string& text, std::string& error);

// Milliseconds since the epoch, for the file; times out of the clock's range are refused on reading.
std::int64_t keptMillis(SystemTime t);

}  // namespace sb
