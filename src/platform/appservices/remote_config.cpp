/*
 * Gives the remote configuration's statuses, times and raw texts their readable or typed form,
 * without holding any state; the prefix search rests on the keys() that an implementation
 * supplies.
 */
#include "platform/appservices/remote_config.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include <fmt/format.h>

namespace sb {

const char* fetchStatusName(FetchStatus s) {
    switch (s) {
        case FetchStatus::Success:
            return "Success";
        case FetchStatus::Failure:
            return "Failure";
        case FetchStatus::Pending:
            return "Pending";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

const char* fetchFailureReasonName(FetchFailureReason r) {
    switch (r) {
        case FetchFailureReason::None:
            return "None";
        case FetchFailureReason::Throttled:
            return "Throttled";
        case FetchFailureReason::Error:
            return "Error";
    }
    return "?";
}

std::string dateTimeText(SystemTime t) {
    std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&secs, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

// "TRUE" is lowered to "true" and reads as true while the text stays "TRUE"; " true" matches
// neither list, since nothing is trimmed, so its value stays empty.
BooleanReading readBoolean(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values other than EOF; taking the byte as unsigned char
    // keeps non-ASCII text within its range.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    BooleanReading r{std::nullopt, std::string(text)};
    static constexpr std::string_view truths[] = {"1", "true", "t", "yes", "y", "on"};
    static constexpr std::string_view falsehoods[] = {"0", "false", "f", "no", "n", "off", ""};
    for (auto t : truths)
        if (lower == t) r.value = true;
    for (auto f : falsehoods)
        if (lower == f) r.value = false;
    return r;
}

// Filters keys() in place of sorting, so the ascending order carries over; an empty prefix matches
// every key.
std::vector<std::string> RemoteConfig::keysByPrefix(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto& k : keys())
        if (k.starts_with(prefix)) out.push_back(k);
    return out;
}

}  // namespace sb
