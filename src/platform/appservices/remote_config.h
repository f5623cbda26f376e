#pragma once
// Remote configuration: a document of key to text fetched from a server, made active on request
// and kept on the device, read with the service's typed rules.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/appservices/task.h"

namespace sb {

using SystemTime = std::chrono::system_clock::time_point;

enum class FetchStatus { Success, Failure, Pending };
// Why the last fetch failed; None when it did not fail, or failed for neither reason.
enum class FetchFailureReason { None, Throttled, Error };

struct FetchInfo {
    FetchStatus lastFetchStatus = FetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    SystemTime throttledEndTime{};  // fetching is refused until then
    SystemTime fetchTime{};         // the last successful fetch
};

const char* fetchStatusName(FetchStatus s);
const char* fetchFailureReasonName(FetchFailureReason r);
// The platform's date-and-time text: "2026-12-23 07:14:01", local time.
std::string dateTimeText(SystemTime t);

// A default installed before anything is fetched.
using RemoteDefault = std::variant<std::string, std::int32_t, double, bool>;

// The boolean reading of a remote value: "1", "true", "t", "yes", "y", "on" are true; "0",
// "false", "f", "no", "n", "off" and the empty text are false, without regard to case.
// Anything else is not a boolean.
struct BooleanReading {
    std::optional<bool> value;  // none: the text is not a boolean
    std::string text;           // the text that was read
    bool isBoolean() const { return value.has_value(); }
};
BooleanReading readBoolean(std::string_view text);

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // Values for keys the active configuration does not hold.
    virtual Task<void> setDefaults(const std::map<std::string, RemoteDefault>& defaults) = 0;
    // Fetches unless a fetched document younger than `cacheAgeSeconds` is at hand (0: always ask).
    virtual Task<void> fetch(double cacheAgeSeconds) = 0;
    virtual FetchInfo info() const = 0;
    // Makes the last fetched document the active configuration; the task's result tells whether
    // anything new became active.
    virtual Task<bool> activate() = 0;

    // Reads of the active configuration (then the defaults); an absent key reads as "".
    virtual std::string valueText(std::string_view key) const = 0;
    BooleanReading booleanValue(std::string_view key) const { return readBoolean(valueText(key)); }
    // Keys of the active configuration and the defaults, in ascending order.
    virtual std::vector<std::string> keys() const = 0;
    std::vector<std::string> keysByPrefix(std::string_view prefix) const;
};

}  // namespace sb
