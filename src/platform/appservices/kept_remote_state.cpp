/*
 * Turns the kept remote configuration state into JSON text and back. Writing is direct; reading
 * trusts nothing and goes through Reader, whose checks throw at the first wrong value, so
 * readKeptRemoteState gives back either a complete state or none. Both directions have to agree on
 * member names, status names and millisecond times.
 */
#include "platform/appservices/kept_remote_state.h"

#include <fmt/format.h>

#include "platform/core/json_text.h"

namespace sb {

namespace {

using Millis = std::chrono::milliseconds;
using nlohmann::json;

// Up to the year 2200: far beyond any real time, and well inside the clock's range.
constexpr std::int64_t kLatestMillis = 7'258'118'400'000;

// Compares exactly, including case; a name outside the table gives nothing, which the caller turns
// into a refusal.
template <class E, std::size_t N>
std::optional<E> byName(const std::string& name, const std::pair<E, const char*> (&names)[N]) {
    for (auto& [v, n] : names)
        if (name == n) return v;
    return std::nullopt;
}
// These spellings must match what fetchStatusName gives, since that is what the file is written
// with; the same holds for the reasons below and fetchFailureReasonName.
constexpr std::pair<FetchStatus, const char*> kStatusNames[] = {
    {FetchStatus::Success, "Success"}, {FetchStatus::Failure, "Failure"}, {FetchStatus::Pending, "Pending"}};
constexpr std::pair<FetchFailureReason, const char*> kReasonNames[] = {
    {FetchFailureReason::None, "None"}, {FetchFailureReason::Throttled, "Throttled"}, {FetchFailureReason::Error, "Error"}};

json documentJson(const ConfigDocument& d) {
    // Starting from an object makes an empty document {} and not null, which Reader::document
    // would refuse.
    json j = json::object();
    for (auto& [k, v] : d) j[k] = v;
    return j;
}

// Each reader throws std::runtime_error naming what is wrong.
struct Reader {
    [[noreturn]] static void wrong(const std::string& what) { throw std::runtime_error(what); }

    // The result refers into `j`, so it is valid only while the parsed document lives.
    static const json& member(const json& j, const char* key, const char* where) {
        if (!j.is_object()) wrong(fmt::format("{} is not an object", where));
        auto it = j.find(key);
        if (it == j.end()) wrong(fmt::format("{} has no \"{}\"", where, key));
        return *it;
    }
    // One value that is not text refuses the whole document; no entry is dropped silently.
    static ConfigDocument document(const json& j, const char* name) {
        if (!j.is_object()) wrong(fmt::format("\"{}\" is not an object of key to text", name));
        ConfigDocument d;
        for (auto& [k, v] : j.items()) {
            if (!v.is_string()) wrong(fmt::format("\"{}\" holds a value of \"{}\" that is not text", name, k));
            d[k] = v.get<std::string>();
        }
        return d;
    }
    static std::string text(const json& j, const char* key, const char* where) {
        const json& v = member(j, key, where);
        if (!v.is_string()) wrong(fmt::format("\"{}\" is not text", key));
        return v.get<std::string>();
    }
    static SystemTime time(const json& j, const char* key) {
        const json& v = member(j, key, "\"info\"");
        // Fractions are refused. A large unsigned value is compared before it is made signed, so
        // 18446744073709551615 is not first turned into -1.
        if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(kLatestMillis)))
            wrong(fmt::format("\"{}\" is not a time in milliseconds", key));
        std::int64_t ms = v.get<std::int64_t>();
        if (ms < 0 || ms > kLatestMillis) wrong(fmt::format("\"{}\" is not a time in milliseconds", key));
        // The bound keeps this cast from overflowing: even for a clock counting nanoseconds the
        // latest time is about 7.26e18, below the 9.22e18 a 64-bit count holds.
        return SystemTime(std::chrono::duration_cast<SystemTime::duration>(Millis(ms)));
    }
};

}  // namespace

// Parts of a millisecond are cut off, so a time read back can differ slightly from the one kept.
std::int64_t keptMillis(SystemTime t) { return std::chrono::duration_cast<Millis>(t.time_since_epoch()).count(); }

std::string keptRemoteStateText(const KeptRemoteState& state) {
    json j;
    j["source"] = state.source;
    j["active"] = documentJson(state.active);
    // Null means no fetched document is waiting, which is different from a fetched document
    // without entries.
    j["fetched"] = state.fetched ? documentJson(*state.fetched) : json(nullptr);
    j["info"] = {{"lastFetchStatus", fetchStatusName(state.info.lastFetchStatus)},
                 {"lastFetchFailureReason", fetchFailureReasonName(state.info.lastFetchFailureReason)},
                 {"throttledEndTime", keptMillis(state.info.throttledEndTime)},
                 {"fetchTime", keptMillis(state.info.fetchTime)}};
    return j.dump(2) + "\n";
}

std::optional<KeptRemoteState> readKeptRemoteState(const std::string& text, std::string& error) {
    json j;
    JsonRefusal why;
    if (!parseJson(text, j, why)) {
        error = "not readable JSON: " + refusalText(text, why);
        return std::nullopt;
    }
    try {
        KeptRemoteState s;
        // Files kept before the source was written down hold none: any source then is a new one.
        if (j.is_object() && j.contains("source")) s.source = Reader::text(j, "source", "the file");
        s.active = Reader::document(Reader::member(j, "active", "the file"), "active");
        const json& fetched = Reader::member(j, "fetched", "the file");
        if (!fetched.is_null()) s.fetched = Reader::document(fetched, "fetched");
        const json& info = Reader::member(j, "info", "the file");
        auto status = byName(Reader::text(info, "lastFetchStatus", "\"info\""), kStatusNames);
        auto reason = byName(Reader::text(info, "lastFetchFailureReason", "\"info\""), kReasonNames);
        if (!status) Reader::wrong("\"lastFetchStatus\" is none of Success, Failure, Pending");
        if (!reason) Reader::wrong("\"lastFetchFailureReason\" is none of None, Throttled, Error");
        s.info.lastFetchStatus = *status;
        s.info.lastFetchFailureReason = *reason;
        s.info.throttledEndTime = Reader::time(info, "throttledEndTime");
        s.info.fetchTime = Reader::time(info, "fetchTime");
        // `error` is left untouched on success, so callers go by the result.
        return s;
    } catch (const std::runtime_error& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace sb
